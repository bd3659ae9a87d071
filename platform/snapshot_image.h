#pragma once

#include "platform/render.h"
#include "platform/video_memory.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vordel::platform {

// The screen as a PNG's palette image holds it: rows of colour numbers at
// the fewest bits that hold the mode's colours (2 bits for mode 1), the
// first pixel of a byte in its high bits. Every host's PNG encoder starts
// from it.
struct IndexedImage {
    std::vector<Rgb> palette;
    int width_px { 0 };
    int height_px { 0 };
    int bit_depth { 8 };
    std::size_t stride { 0 }; // bytes a row
    std::vector<std::uint8_t> rows;

    const std::uint8_t* row(int y) const { return rows.data() + static_cast<std::size_t>(y) * stride; }
};

// How many image pixels across and down each screen pixel becomes: a
// screen enlarged by whole pixels, every pixel an equal block.
struct PixelBlock {
    int across { 1 };
    int down { 1 };

    friend constexpr bool operator==(PixelBlock, PixelBlock) = default;
};

// The screen as the user sees it in the mode's colours, each pixel a block;
// empty when a pixel is none of them.
std::optional<IndexedImage> indexed_image(const VideoMemory& screen, PixelBlock block = {});

} // namespace vordel::platform
