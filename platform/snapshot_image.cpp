#include "platform/snapshot_image.h"

#include <algorithm>
#include <utility>

namespace vordel::platform {

namespace {

// Colour numbers below the palette's size, packed at the fewest bits that
// hold them, each row's from the high bits down; none when a number is out
// of range.
template <class NumberAt>
std::optional<IndexedImage> packed(std::vector<Rgb> palette, int width_px, int height_px, NumberAt number_at)
{
    IndexedImage out;
    const std::size_t colours = palette.size();
    out.palette = std::move(palette);
    out.width_px = width_px;
    out.height_px = height_px;
    out.bit_depth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    const int per_byte = 8 / out.bit_depth;
    out.stride = (static_cast<std::size_t>(width_px) + per_byte - 1) / per_byte;
    out.rows.assign(out.stride * static_cast<std::size_t>(height_px), 0);
    const int first_shift = 8 - out.bit_depth;
    for (int y = 0; y < height_px; ++y) {
        std::uint8_t* byte = out.rows.data() + static_cast<std::size_t>(y) * out.stride;
        int shift = first_shift;
        for (int x = 0; x < width_px; ++x) {
            const std::size_t number = number_at(x, y);
            if (number >= colours) {
                return std::nullopt;
            }
            *byte = static_cast<std::uint8_t>(*byte | number << shift);
            if (shift == 0) {
                shift = first_shift;
                ++byte;
            } else {
                shift -= out.bit_depth;
            }
        }
    }
    return out;
}

} // namespace

// A graphics screen holds its colour numbers already; a text screen's
// pixels are found among its colours from its rendering.
std::optional<IndexedImage> indexed_image(const VideoMemory& screen, PixelBlock block)
{
    std::vector<Rgb> palette = mode_palette(screen);
    if (screen.info().graphics) {
        const FrameBuffer& frame = screen.frame_buffer;
        return packed(std::move(palette), frame.width_px() * block.across, frame.height_px() * block.down,
            [&](int x, int y) { return std::size_t { frame.at(x / block.across, y / block.down) & 3U }; });
    }
    const RgbImage image = render_rgb(screen);
    const std::vector<Rgb> colours = palette;
    // Neighbours mostly share a colour: the last one found is tried first.
    auto found = colours.begin();
    return packed(
        std::move(palette), image.width_px * block.across, image.height_px * block.down, [&](int x, int y) {
            const Rgb colour = image.at(x / block.across, y / block.down);
            if (found == colours.end() || *found != colour) {
                found = std::find(colours.begin(), colours.end(), colour);
            }
            return static_cast<std::size_t>(found - colours.begin());
        });
}

} // namespace vordel::platform
