#pragma once

#include <compare>
#include <cstdint>

namespace vordel::platform {

// One key press as the PC keyboard service reports it: the character code
// (0 for keys that have none, 224 for the enhanced keyboard's own keys in
// the extended form) and the keyboard scan code.
struct KeyCode {
    std::uint8_t character { 0 };
    std::uint8_t scan { 0 };

    friend constexpr bool operator==(KeyCode, KeyCode) = default;
};

} // namespace vordel::platform
