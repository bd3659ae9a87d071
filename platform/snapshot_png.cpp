#include "platform/snapshot_png.h"

#include "platform/png_image.h"
#include "platform/render.h"

#include <algorithm>

namespace vordel::platform {

namespace {

// A graphics screen holds its colour numbers already; a text screen's
// pixels are found among its colours from its rendering.
std::optional<IndexedImage> indexed(const VideoMemory& screen, const std::vector<Rgb>& palette)
{
    if (screen.info().graphics) {
        const FrameBuffer& frame = screen.frame_buffer;
        return packed(frame.width_px(), frame.height_px(), palette.size(),
            [&](int x, int y) { return std::size_t { frame.at(x, y) & 3U }; });
    }
    const RgbImage image = render_rgb(screen);
    // Neighbours mostly share a colour: the last one found is tried first.
    auto found = palette.begin();
    return packed(image.width_px, image.height_px, palette.size(), [&](int x, int y) {
        const Rgb colour = image.at(x, y);
        if (found == palette.end() || *found != colour) {
            found = std::find(palette.begin(), palette.end(), colour);
        }
        return static_cast<std::size_t>(found - palette.begin());
    });
}

} // namespace

std::optional<std::vector<std::uint8_t>> snapshot_png(const VideoMemory& screen)
{
    const std::vector<Rgb> palette = mode_palette(screen);
    const std::optional<IndexedImage> indices = indexed(screen, palette);
    if (!indices) {
        return std::nullopt;
    }
    return palette_png(palette, *indices, PngEffort::fastest);
}

} // namespace vordel::platform
