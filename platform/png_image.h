#pragma once

#include "platform/render.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vordel::platform {

// An image as rows of palette numbers at the fewest bits that hold them (2
// bits for mode 1's four colours), packed as PNG packs them: the first pixel
// of a byte in its high bits.
struct IndexedImage {
    int width_px { 0 };
    int height_px { 0 };
    int bit_depth { 8 };
    std::size_t stride { 0 }; // bytes a row
    std::vector<std::uint8_t> rows;
};

// The numbers number_at(x, y) gives, each below colours, packed; none when
// one is not.
template <class NumberAt>
std::optional<IndexedImage> packed(int width_px, int height_px, std::size_t colours, NumberAt number_at)
{
    IndexedImage out;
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

// What the encoding spends: a snapshot is written at once, at zlib's
// fastest level; an image sent to a terminal, perhaps over a slow link,
// is made small.
enum class PngEffort : std::uint8_t { fastest = 0, smallest = 1 };

// The PNG of a palette image in these colours, in memory; none when libpng
// fails (out of memory).
std::optional<std::vector<std::uint8_t>> palette_png(
    const std::vector<Rgb>& palette, const IndexedImage& indices, PngEffort effort);

} // namespace vordel::platform
