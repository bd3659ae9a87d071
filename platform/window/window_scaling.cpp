/*
 * Works out, in whole pixels, how large a new window is, where the 4:3 picture and its bars lie in
 * it, and by what integer blocks a frame is enlarged. The window's size and the picture's place
 * share one fitting step, and the bars are measured from the rectangle it leads to. Nothing is
 * kept between calls.
 */
#include "platform/window/window_scaling.h"

#include <algorithm>
#include <numeric>

namespace vordel::platform {

namespace {

constexpr PixelSize preferred_window_size { 960, 720 };

// The share of the usable area a new window may take, in tenths: the rest is
// for its title bar and borders.
constexpr int usable_share_tenths = 9;

// The largest 4:3 size within the bounds.
PixelSize four_by_three_within(PixelSize bounds)
{
    // Comparing cross products avoids fractions: 1920 x 1080 gives 5760 against 4320, so the
    // height binds and the width is 4321 / 3 = 1440. The added 1 and 2 round to the nearest pixel.
    if (bounds.width * 3 >= bounds.height * 4) {
        return { (bounds.height * 4 + 1) / 3, bounds.height };
    }
    return { bounds.width, (bounds.width * 3 + 2) / 4 };
}

int whole_factor(int frame, int picture, int limit)
{
    // Rounded up so the blocks reach the picture: 1000 over 320 gives 1319 / 320 = 4. The frame's
    // side must not be 0, as it divides here.
    int factor = std::max(1, (picture + frame - 1) / frame);
    if (limit > 0) {
        factor = std::min(factor, std::max(1, limit / frame));
    }
    return factor;
}

} // namespace

PixelSize default_window_size(PixelSize usable)
{
    if (usable.width <= 0 || usable.height <= 0) {
        return preferred_window_size; // the desktop does not say
    }
    const PixelSize room { usable.width * usable_share_tenths / 10,
        usable.height * usable_share_tenths / 10 };
    if (room.width >= preferred_window_size.width && room.height >= preferred_window_size.height) {
        return preferred_window_size;
    }
    const PixelSize fitted = four_by_three_within(room);
    // The minimum wins even where the room is smaller than it.
    return { std::max(fitted.width, minimum_window_size.width),
        std::max(fitted.height, minimum_window_size.height) };
}

PixelRect picture_rect(PixelSize output)
{
    const PixelSize picture = four_by_three_within(output);
    return { (output.width - picture.width) / 2, (output.height - picture.height) / 2, picture.width,
        picture.height };
}

std::array<PixelRect, 2> letterbox_bars(PixelSize output, PixelRect picture)
{
    // An odd spare pixel falls to the right or bottom bar, since picture_rect rounds the offset
    // down.
    if (picture.width < output.width) {
        const int right = picture.x + picture.width;
        return { { { 0, 0, picture.x, output.height }, { right, 0, output.width - right, output.height } } };
    }
    const int bottom = picture.y + picture.height;
    return { { { 0, 0, output.width, picture.y }, { 0, bottom, output.width, output.height - bottom } } };
}

PixelSize prescaled_size(PixelSize frame, PixelSize picture, PixelSize texture_limit)
{
    return { frame.width * whole_factor(frame.width, picture.width, texture_limit.width),
        frame.height * whole_factor(frame.height, picture.height, texture_limit.height) };
}

PixelBlock four_by_three_block(PixelSize frame)
{
    // Blocks of a across and d down are 4:3 when 3 * width * d = 4 * height * a.
    const int across = 4 * frame.height;
    const int down = 3 * frame.width;
    const int common = std::gcd(across, down);
    // The divisor is 0 only when both sides are 0, and dividing by it would fail.
    if (common == 0) {
        return {};
    }
    return { across / common, down / common };
}

} // namespace vordel::platform
