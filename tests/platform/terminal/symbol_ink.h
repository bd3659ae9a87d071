#pragma once

#include "braille_reference.h"

#include <array>
#include <optional>

namespace vordel::testing {

// The quadrants U+2596 to U+259F: upper left, upper right, lower left,
// lower right.
inline constexpr std::array<std::array<bool, 4>, 10> quadrants { {
    { false, false, true, false },
    { false, false, false, true },
    { true, false, false, false },
    { true, false, true, true },
    { true, false, false, true },
    { true, true, true, false },
    { true, true, false, true },
    { false, true, false, false },
    { false, true, true, false },
    { false, true, true, true },
} };

// Whether the symbol's ink covers the point (x, y) of its cell, each from 0
// to 1; none for a symbol of another kind.
inline std::optional<bool> inked(char32_t symbol, double x, double y)
{
    if (symbol == 0 || symbol == U' ') {
        return false;
    }
    if (symbol == U'█') {
        return true;
    }
    if (symbol == U'▀') {
        return y < 0.5;
    }
    if (symbol == U'▐') {
        return x >= 0.5;
    }
    if (symbol == U'▔') {
        return y < 0.125;
    }
    if (symbol == U'▕') {
        return x >= 0.875;
    }
    if (symbol >= U'▁' && symbol <= U'▇') {
        return y >= 1.0 - static_cast<double>(symbol - U'▁' + 1) / 8;
    }
    if (symbol >= U'▉' && symbol <= U'▏') {
        return x < static_cast<double>(U'▏' - symbol + 1) / 8;
    }
    if (symbol >= U'▖' && symbol <= U'▟') {
        return quadrants[symbol - U'▖'][(y >= 0.5 ? 2 : 0) + (x >= 0.5 ? 1 : 0)];
    }
    if (symbol >= U'\u2800' && symbol <= U'\u28FF') {
        return ((symbol - U'\u2800') & braille_dot_bit(static_cast<int>(y * 4), static_cast<int>(x * 2)))
            != 0;
    }
    return std::nullopt;
}

} // namespace vordel::testing
