#pragma once

#include "platform/render.h"
#include "platform/video_memory.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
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

// The screen as the user sees it in the mode's colours, each pixel a block;
// empty when a pixel is none of them.
std::optional<IndexedImage> indexed_image(const VideoMemory& screen, PixelBlock block = {});

} // namespace vordel::platform
