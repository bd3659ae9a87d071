#pragma once

#include "platform/key_code.h"
#include "platform/window_chords.h"

#include <cstdint>
#include <optional>

namespace vordel::platform {

// A key as Windows reports it: the PC's own set-1 scan code (bits 16-23 of
// a key message's lParam, or a console key event's scan code), whether it
// came with the E0 prefix (lParam bit 24, ENHANCED_KEY), and the virtual
// key, which alone tells Pause from Num Lock: both report scan code 0x45.
struct WindowsKey {
    std::uint8_t scan_code { 0 };
    bool extended { false };
    std::uint16_t virtual_key { 0 };
};

// The modifier and lock keys as they stand at the key press.
struct WindowsKeyState {
    bool shift { false };
    bool ctrl { false };
    bool alt { false };
    bool caps_lock { false };
    bool num_lock { false };
};

// What one key press stands for: the PC keyboard's code for it, one of the
// window's commands (platform/window_chords.h), or nothing (a modifier or lock key alone, a key the
// PC keyboard does not have, a combination its BIOS ignores).
struct WindowsKeyPress {
    std::optional<KeyCode> key;
    WindowCommand command { WindowCommand::none };

    friend constexpr bool operator==(const WindowsKeyPress&, const WindowsKeyPress&) = default;
};

WindowsKeyPress windows_key_press(WindowsKey key, WindowsKeyState state);

} // namespace vordel::platform
