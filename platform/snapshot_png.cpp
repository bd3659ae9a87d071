/*
 * Encodes the screen as a PNG by way of its colour numbers; when those cannot be had, nothing is
 * encoded and the result is empty.
 */
#include "platform/snapshot_png.h"

#include "platform/png_image.h"
#include "platform/snapshot_image.h"

namespace vordel::platform {

std::optional<std::vector<std::uint8_t>> snapshot_png(const VideoMemory& screen, PixelBlock block)
{
    const std::optional<IndexedImage> indices = indexed_image(screen, block);
    if (!indices) {
        return std::nullopt;
    }
    return palette_png(*indices, PngEffort::fastest);
}

} // namespace vordel::platform
