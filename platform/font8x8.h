#pragma once

#include <array>
#include <cstdint>

namespace vordel::platform {

// One character cell: eight rows from top to bottom, the most significant bit of each row is the
// leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

// The display character set's glyph for a code (all 256 codes have one).
const Glyph& glyph(std::uint8_t code);

} // namespace vordel::platform
