/*
 * Scales a frame to the picture's size in one pass, working from lists that say which one or two
 * frame pixels each picture pixel takes its colour from. draw rebuilds these lists when a size
 * changes, then goes down the picture's rows. For each it gets one or two frame rows already
 * scaled across, and copies or blends them into the output. Two scaled rows are kept between calls
 * of across, so that picture rows sharing a frame row do not scale it again.
 */
#include "platform/window/smooth_picture.h"

#include <algorithm>

namespace vordel::platform {

namespace {

constexpr std::uint32_t whole_share = 256;

std::uint32_t word(Rgb colour)
{
    return std::uint32_t { colour.red } << 16 | std::uint32_t { colour.green } << 8 | colour.blue;
}

// Each channel of two 0x00RRGGBB words blended, rounded to nearest: red and
// blue at once in their 16-bit lanes, then green.
std::uint32_t blend(std::uint32_t first, std::uint32_t second, std::uint32_t second_share)
{
    constexpr std::uint32_t red_blue = 0xFF00FF;
    constexpr std::uint32_t green = 0x00FF00;
    const std::uint32_t first_share = whole_share - second_share;
    // The shares add up to 256, so a lane reaches at most 255 * 256 + 128 = 65408 and never
    // carries into the next. The added 0x80 in each lane is the half that rounds: 10 and 20 with a
    // second share of 64 give (1920 + 1280 + 128) >> 8 = 13.
    const std::uint32_t blended_red_blue
        = ((first & red_blue) * first_share + (second & red_blue) * second_share + 0x800080) >> 8;
    const std::uint32_t blended_green
        = ((first & green) * first_share + (second & green) * second_share + 0x008000) >> 8;
    // The masks drop the fraction bits that the shift leaves between the channels.
    return (blended_red_blue & red_blue) | (blended_green & green);
}

} // namespace

std::vector<SmoothPicture::Tap> SmoothPicture::axis_taps(int frame_px, int prescaled_px, int picture_px)
{
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(picture_px, 0)));
    // These sizes would make the block below zero or divide by zero. The taps returned are then
    // all zero, one for each picture pixel.
    if (frame_px <= 0 || prescaled_px < frame_px) {
        return taps;
    }
    // prescaled_px has to be a whole multiple of frame_px, or the last taps could point past the
    // frame. With a frame of 2, prescaled to 6 and a picture of 5, the block is 3. Picture pixel 2
    // has its centre at 640, so near is 2, next is 3 and the remainder 128: half of frame pixel 0
    // and half of 1.
    const int block = prescaled_px / frame_px;
    for (int i = 0; i < picture_px; ++i) {
        // The centre of picture pixel i on the prescaled axis, in 256ths of
        // a pixel, measured from the first pixel's centre.
        const std::int64_t centre = ((2 * std::int64_t { i } + 1) * prescaled_px - picture_px)
            * std::int64_t { whole_share } / (2 * std::int64_t { picture_px });
        // The centre is negative for the first pixels when the picture is larger than the
        // prescaled size; they take the first pixel's colour.
        const std::int64_t at = std::max<std::int64_t>(centre, 0);
        const int near = static_cast<int>(at / whole_share);
        const int next = std::min(near + 1, prescaled_px - 1);
        Tap& tap = taps[static_cast<std::size_t>(i)];
        tap.first = near / block;
        tap.second = next / block;
        // Inside one block both colours are the same, and a zero share lets the callers skip the
        // blend.
        tap.second_share = tap.second == tap.first ? 0 : static_cast<std::uint32_t>(at % whole_share);
    }
    return taps;
}

const std::vector<std::uint32_t>& SmoothPicture::across(const RgbImage& frame, int row)
{
    for (int kept = 0; kept < 2; ++kept) {
        if (across_row_[kept] == row) {
            return across_[kept];
        }
    }
    // The picture's rows go down, blending a frame row with the next, so the
    // upper of the two kept is the one done with.
    const int done_with = across_row_[0] < across_row_[1] ? 0 : 1;
    std::vector<std::uint32_t>& taken = across_[done_with];
    across_row_[done_with] = row;
    frame_row_.resize(frame.width_px);
    for (int x = 0; x < frame.width_px; ++x) {
        frame_row_[static_cast<std::size_t>(x)] = word(frame.at(x, row));
    }
    taken.resize(columns_.size());
    for (std::size_t x = 0; x < columns_.size(); ++x) {
        const Tap& tap = columns_[x];
        const std::uint32_t first = frame_row_[static_cast<std::size_t>(tap.first)];
        taken[x] = tap.second_share == 0
            ? first
            : blend(first, frame_row_[static_cast<std::size_t>(tap.second)], tap.second_share);
    }
    return taken;
}

void SmoothPicture::draw(const RgbImage& frame, PixelSize prescaled, PixelSize picture, std::uint32_t* pixels,
    std::size_t stride_px)
{
    const PixelSize frame_size { frame.width_px, frame.height_px };
    // The taps depend on these three sizes alone, so frames of an unchanged size reuse them.
    if (frame_size != frame_size_ || prescaled != prescaled_size_ || picture != picture_size_) {
        columns_ = axis_taps(frame_size.width, prescaled.width, picture.width);
        rows_ = axis_taps(frame_size.height, prescaled.height, picture.height);
        frame_size_ = frame_size;
        prescaled_size_ = prescaled;
        picture_size_ = picture;
    }
    if (frame.pixels.empty()) {
        return;
    }
    // The kept rows are known by number only, so without this the last frame's pixels would be
    // taken for this one's.
    across_row_[0] = across_row_[1] = -1; // a new frame
    for (std::size_t y = 0; y < rows_.size(); ++y) {
        const Tap& tap = rows_[y];
        const std::vector<std::uint32_t>& upper = across(frame, tap.first);
        std::uint32_t* out = pixels + y * stride_px;
        if (tap.second_share == 0) {
            std::copy(upper.begin(), upper.end(), out);
            continue;
        }
        // upper stays valid through this call: the other kept row is either the one wanted or has
        // a lower number than upper's, and the lower number is the one across overwrites.
        const std::vector<std::uint32_t>& lower = across(frame, tap.second);
        for (std::size_t x = 0; x < upper.size(); ++x) {
            out[x] = blend(upper[x], lower[x], tap.second_share);
        }
    }
}

} // namespace vordel::platform
