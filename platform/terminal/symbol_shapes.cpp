/*
 * Supplies the symbols a cell can be fitted with, each with the samples it inks as a 64-bit mask.
 * Block masks are composed from rectangles at compile time, ASCII ones read from the font's glyphs
 * at the first request; symbol_shapes gives a view of one table. Their order counts: in
 * symbols_picture.cpp the earlier of two equally good shapes wins.
 */
#include "platform/terminal/symbol_shapes.h"

#include "platform/font8x8.h"

#include <array>

namespace vordel::platform {

namespace {

// The samples from left to before right and from top to before bottom.
constexpr SampleMask rectangle(int left, int top, int right, int bottom)
{
    // The edges must stay within 0 to 8: column 8 would land in the next row's column 0.
    SampleMask mask = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            mask |= sample_bit(x, y);
        }
    }
    return mask;
}

// Row 0 is the lowest byte and column 0 its lowest bit, so this is 0x0F0F0F0F; the quarters share
// no sample and join with |.
constexpr SampleMask upper_left = rectangle(0, 0, 4, 4);
constexpr SampleMask upper_right = rectangle(4, 0, 8, 4);
constexpr SampleMask lower_left = rectangle(0, 4, 4, 8);
constexpr SampleMask lower_right = rectangle(4, 4, 8, 8);

// So many eighths of the cell from its bottom, or from its left.
constexpr SampleMask lower_eighths(int eighths)
{
    // Rows count down from the top, so 3 eighths are rows 5 to 7.
    return rectangle(0, cell_samples_down - eighths, cell_samples_across, cell_samples_down);
}
constexpr SampleMask left_eighths(int eighths)
{
    return rectangle(0, 0, eighths, cell_samples_down);
}

// Block elements U+2580 to U+259F without the shades, which are a mixture
// and not a shape.
constexpr std::array block_shapes {
    SymbolShape { U' ', 0 },
    SymbolShape { U'█', rectangle(0, 0, 8, 8) },
    SymbolShape { U'▀', rectangle(0, 0, 8, 4) },
    SymbolShape { U'▐', rectangle(4, 0, 8, 8) },
    SymbolShape { U'▁', lower_eighths(1) },
    SymbolShape { U'▂', lower_eighths(2) },
    SymbolShape { U'▃', lower_eighths(3) },
    SymbolShape { U'▄', lower_eighths(4) },
    SymbolShape { U'▅', lower_eighths(5) },
    SymbolShape { U'▆', lower_eighths(6) },
    SymbolShape { U'▇', lower_eighths(7) },
    SymbolShape { U'▉', left_eighths(7) },
    SymbolShape { U'▊', left_eighths(6) },
    SymbolShape { U'▋', left_eighths(5) },
    SymbolShape { U'▌', left_eighths(4) },
    SymbolShape { U'▍', left_eighths(3) },
    SymbolShape { U'▎', left_eighths(2) },
    SymbolShape { U'▏', left_eighths(1) },
    SymbolShape { U'▔', rectangle(0, 0, 8, 1) },
    SymbolShape { U'▕', rectangle(7, 0, 8, 8) },
    SymbolShape { U'▖', lower_left },
    SymbolShape { U'▗', lower_right },
    SymbolShape { U'▘', upper_left },
    SymbolShape { U'▙', upper_left | lower_left | lower_right },
    SymbolShape { U'▚', upper_left | lower_right },
    SymbolShape { U'▛', upper_left | upper_right | lower_left },
    SymbolShape { U'▜', upper_left | upper_right | lower_right },
    SymbolShape { U'▝', upper_right },
    SymbolShape { U'▞', upper_right | lower_left },
    SymbolShape { U'▟', upper_right | lower_left | lower_right },
};

// Both ends belong to the table: 0x7E - 0x20 + 1 = 95 symbols.
constexpr std::uint8_t first_printable = 0x20;
constexpr std::uint8_t last_printable = 0x7E;

SampleMask glyph_ink(const Glyph& pattern)
{
    SampleMask ink = 0;
    for (int y = 0; y < cell_samples_down; ++y) {
        for (int x = 0; x < cell_samples_across; ++x) {
            // The font has its leftmost pixel in the top bit, the mask in the lowest: a top row of
            // 0xC0 becomes 0x03.
            if ((pattern[static_cast<std::size_t>(y)] & (0x80U >> static_cast<unsigned>(x))) != 0) {
                ink |= sample_bit(x, y);
            }
        }
    }
    return ink;
}

// The font's glyphs are 8 x 8, one pixel a sample.
static_assert(cell_samples_across == 8 && cell_samples_down == 8);

const std::array<SymbolShape, last_printable - first_printable + 1>& ascii_shapes()
{
    // Made once and kept to the program's end, so a span over it stays valid.
    static const auto shapes = [] {
        std::array<SymbolShape, last_printable - first_printable + 1> made {};
        for (int code = first_printable; code <= last_printable; ++code) {
            made[static_cast<std::size_t>(code - first_printable)]
                = SymbolShape { static_cast<char32_t>(code),
                      glyph_ink(glyph(static_cast<std::uint8_t>(code))) };
        }
        return made;
    }();
    return shapes;
}

} // namespace

// The space must stay first: fitted_cell shows the front symbol for a coloured cell of one colour,
// and two_colour_cell starts from it as one without ink.
std::span<const SymbolShape> symbol_shapes(PictureSymbols symbols)
{
    if (symbols == PictureSymbols::ascii) {
        return ascii_shapes();
    }
    return block_shapes;
}

} // namespace vordel::platform
