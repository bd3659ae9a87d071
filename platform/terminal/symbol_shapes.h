#pragma once

#include "platform/terminal/terminal_picture.h"

#include <bit>
#include <cstdint>
#include <span>

namespace vordel::platform {

// A symbol is fitted to a cell as 8 x 8 samples of the picture under it.
inline constexpr int cell_samples_across = 8;
inline constexpr int cell_samples_down = 8;

// Which of a cell's samples a symbol inks: bit y * 8 + x for the sample in
// row y and column x, from the top left.
using SampleMask = std::uint64_t;

constexpr SampleMask sample_bit(int x, int y)
{
    return SampleMask { 1 } << static_cast<unsigned>(y * cell_samples_across + x);
}

struct SymbolShape {
    constexpr SymbolShape() = default;
    constexpr SymbolShape(char32_t shown, SampleMask inked)
        : character { shown }, ink { inked }, inked_samples { std::popcount(inked) }
    {
    }

    char32_t character { U' ' };
    SampleMask ink { 0 };
    int inked_samples { 0 };
};

// The symbols a picture of blocks or of ASCII is drawn with, the space
// first: the block elements that tile a cell into halves, quarters and
// eighths (in every terminal font), or the printable ASCII characters in
// the shapes of the screen's own 8 x 8 font.
std::span<const SymbolShape> symbol_shapes(PictureSymbols symbols);

} // namespace vordel::platform
