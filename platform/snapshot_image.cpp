#include "platform/snapshot_image.h"

#include <algorithm>
#include <utility>

namespace vordel::platform {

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
