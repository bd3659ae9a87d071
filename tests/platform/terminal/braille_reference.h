#pragma once

#include <array>

namespace vordel::testing {

// The braille cell as the six- and eight-dot standard numbers it: dots 1, 2,
// 3 and 7 down the left column, 4, 5, 6 and 8 down the right. Unicode's
// pattern U+2800 + n raises dot k where bit k - 1 of n is set.
inline constexpr std::array<std::array<int, 2>, 4> braille_dot_numbers { {
    { 1, 4 },
    { 2, 5 },
    { 3, 6 },
    { 7, 8 },
} };

// The bit of a pattern's code point above U+2800 that raises the dot at this
// row (0 to 3, top first) and column (0 left, 1 right) of its cell.
constexpr unsigned braille_dot_bit(int row, int column)
{
    return 1U << (braille_dot_numbers[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] - 1);
}

} // namespace vordel::testing
