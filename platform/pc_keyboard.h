#pragma once

#include "platform/key_code.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vordel::platform {

// The physical keys of the US enhanced (101/102-key) PC keyboard. The keypad's
// digit keys stand for their numeric-lock-off cursor functions; holding Shift
// gives their digits, as on the PC.
enum class PcKey : std::uint8_t {
    Escape = 0,
    F1 = 1,
    F2 = 2,
    F3 = 3,
    F4 = 4,
    F5 = 5,
    F6 = 6,
    F7 = 7,
    F8 = 8,
    F9 = 9,
    F10 = 10,
    F11 = 11,
    F12 = 12,
    Backquote = 13,
    Digit1 = 14,
    Digit2 = 15,
    Digit3 = 16,
    Digit4 = 17,
    Digit5 = 18,
    Digit6 = 19,
    Digit7 = 20,
    Digit8 = 21,
    Digit9 = 22,
    Digit0 = 23,
    Minus = 24,
    Equals = 25,
    Backspace = 26,
    Tab = 27,
    Q = 28,
    W = 29,
    E = 30,
    R = 31,
    T = 32,
    Y = 33,
    U = 34,
    I = 35,
    O = 36,
    P = 37,
    LeftBracket = 38,
    RightBracket = 39,
    Backslash = 40,
    A = 41,
    S = 42,
    D = 43,
    F = 44,
    G = 45,
    H = 46,
    J = 47,
    K = 48,
    L = 49,
    Semicolon = 50,
    Quote = 51,
    Enter = 52,
    Z = 53,
    X = 54,
    C = 55,
    V = 56,
    B = 57,
    N = 58,
    M = 59,
    Comma = 60,
    Period = 61,
    Slash = 62,
    Space = 63,
    PrintScreen = 64,
    Pause = 65,
    Insert = 66,
    Home = 67,
    PageUp = 68,
    Delete = 69,
    End = 70,
    PageDown = 71,
    Up = 72,
    Left = 73,
    Down = 74,
    Right = 75,
    KeypadDivide = 76,
    KeypadMultiply = 77,
    KeypadMinus = 78,
    KeypadPlus = 79,
    KeypadEnter = 80,
    KeypadPeriod = 81,
    Keypad0 = 82,
    Keypad1 = 83,
    Keypad2 = 84,
    Keypad3 = 85,
    Keypad4 = 86,
    Keypad5 = 87,
    Keypad6 = 88,
    Keypad7 = 89,
    Keypad8 = 90,
    Keypad9 = 91,
};

// PcKey runs from 0 to pc_key_count - 1 without gaps.
inline constexpr std::size_t pc_key_count = 92;

struct Modifiers {
    bool shift { false };
    bool ctrl { false };
    bool alt { false };
};

// The lock key that turns Shift round for a key, as the PC's BIOS does:
// Caps Lock for the letters, Num Lock for the keypad's digits and point.
enum class Lock : std::uint8_t { none = 0, caps = 1, num = 2 };

// Whether Shift counts as held for a key with that lock, given the lock
// keys' states.
constexpr bool shifted(bool shift_held, Lock lock, bool caps_lock_on, bool num_lock_on)
{
    const bool lock_on = (lock == Lock::caps && caps_lock_on) || (lock == Lock::num && num_lock_on);
    return shift_held != lock_on;
}

// Whether a host's key table (rows with a `key`) gives every PC key exactly
// one place.
template <typename Rows>
constexpr bool every_pc_key_once(const Rows& rows)
{
    std::array<int, pc_key_count> seen {};
    for (const auto& row : rows) {
        ++seen[static_cast<std::size_t>(row.key)];
    }
    for (const int times : seen) {
        if (times != 1) {
            return false;
        }
    }
    return true;
}

// The key press in the extended form, as the enhanced keyboard's read service
// reports it: the cursor block's keys carry character 224, keypad Enter and
// keypad / carry scan 0xE0. Empty when the PC puts nothing into the keyboard
// buffer for that combination (PrtSc alone, Pause alone, combinations the BIOS
// ignores). With several modifiers held, Alt wins over Ctrl and Ctrl over
// Shift, as in the BIOS.
std::optional<KeyCode> pc_key_code(PcKey key, Modifiers modifiers);

// What the plain (original-keyboard) read service gives for a key press stored
// in the extended form: 224 becomes 0 for the cursor block, scan 0xE0 becomes
// the main Enter or slash scan, and the codes the original keyboard never had
// (F11, F12, the enhanced-only Ctrl and Alt combinations) are dropped.
std::optional<KeyCode> plain_form(KeyCode extended);

} // namespace vordel::platform
