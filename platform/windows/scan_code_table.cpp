/*
 * Turns a key as Windows reports it into the PC keyboard's code or a window command. scan_rows is
 * the list to edit; rows_by_scan is built from it at compile time as an index by prefix and scan
 * code. windows_key_press first settles the keys that share code 0x45 by their virtual key, then
 * finds the row, then tries the window's chords, and only last works out the key code from the
 * modifiers and locks. It keeps no state between calls.
 */
#include "platform/windows/scan_code_table.h"

#include "platform/pc_keyboard.h"

#include <array>
#include <cstddef>

namespace vordel::platform {

namespace {

// Scan code and prefix together identify a key, and lock names the lock key, if any, that is
// weighed with Shift for it. Code 0x47 is Home with the prefix, tied to no lock, and Keypad7
// without it, tied to Num Lock.
struct ScanRow {
    std::uint8_t scan_code;
    bool extended;
    PcKey key;
    Lock lock;
};

// The US enhanced keyboard's set-1 make codes; the E0 keys share their
// codes with the keypad's and the main block's.
// clang-format off
constexpr ScanRow scan_rows[] = {
    { 0x01, false, PcKey::Escape, Lock::none },
    { 0x3B, false, PcKey::F1, Lock::none },
    { 0x3C, false, PcKey::F2, Lock::none },
    { 0x3D, false, PcKey::F3, Lock::none },
    { 0x3E, false, PcKey::F4, Lock::none },
    { 0x3F, false, PcKey::F5, Lock::none },
    { 0x40, false, PcKey::F6, Lock::none },
    { 0x41, false, PcKey::F7, Lock::none },
    { 0x42, false, PcKey::F8, Lock::none },
    { 0x43, false, PcKey::F9, Lock::none },
    { 0x44, false, PcKey::F10, Lock::none },
    { 0x57, false, PcKey::F11, Lock::none },
    { 0x58, false, PcKey::F12, Lock::none },
    { 0x29, false, PcKey::Backquote, Lock::none },
    { 0x02, false, PcKey::Digit1, Lock::none },
    { 0x03, false, PcKey::Digit2, Lock::none },
    { 0x04, false, PcKey::Digit3, Lock::none },
    { 0x05, false, PcKey::Digit4, Lock::none },
    { 0x06, false, PcKey::Digit5, Lock::none },
    { 0x07, false, PcKey::Digit6, Lock::none },
    { 0x08, false, PcKey::Digit7, Lock::none },
    { 0x09, false, PcKey::Digit8, Lock::none },
    { 0x0A, false, PcKey::Digit9, Lock::none },
    { 0x0B, false, PcKey::Digit0, Lock::none },
    { 0x0C, false, PcKey::Minus, Lock::none },
    { 0x0D, false, PcKey::Equals, Lock::none },
    { 0x0E, false, PcKey::Backspace, Lock::none },
    { 0x0F, false, PcKey::Tab, Lock::none },
    { 0x10, false, PcKey::Q, Lock::caps },
    { 0x11, false, PcKey::W, Lock::caps },
    { 0x12, false, PcKey::E, Lock::caps },
    { 0x13, false, PcKey::R, Lock::caps },
    { 0x14, false, PcKey::T, Lock::caps },
    { 0x15, false, PcKey::Y, Lock::caps },
    { 0x16, false, PcKey::U, Lock::caps },
    { 0x17, false, PcKey::I, Lock::caps },
    { 0x18, false, PcKey::O, Lock::caps },
    { 0x19, false, PcKey::P, Lock::caps },
    { 0x1A, false, PcKey::LeftBracket, Lock::none },
    { 0x1B, false, PcKey::RightBracket, Lock::none },
    { 0x2B, false, PcKey::Backslash, Lock::none },
    { 0x1E, false, PcKey::A, Lock::caps },
    { 0x1F, false, PcKey::S, Lock::caps },
    { 0x20, false, PcKey::D, Lock::caps },
    { 0x21, false, PcKey::F, Lock::caps },
    { 0x22, false, PcKey::G, Lock::caps },
    { 0x23, false, PcKey::H, Lock::caps },
    { 0x24, false, PcKey::J, Lock::caps },
    { 0x25, false, PcKey::K, Lock::caps },
    { 0x26, false, PcKey::L, Lock::caps },
    { 0x27, false, PcKey::Semicolon, Lock::none },
    { 0x28, false, PcKey::Quote, Lock::none },
    { 0x1C, false, PcKey::Enter, Lock::none },
    { 0x2C, false, PcKey::Z, Lock::caps },
    { 0x2D, false, PcKey::X, Lock::caps },
    { 0x2E, false, PcKey::C, Lock::caps },
    { 0x2F, false, PcKey::V, Lock::caps },
    { 0x30, false, PcKey::B, Lock::caps },
    { 0x31, false, PcKey::N, Lock::caps },
    { 0x32, false, PcKey::M, Lock::caps },
    { 0x33, false, PcKey::Comma, Lock::none },
    { 0x34, false, PcKey::Period, Lock::none },
    { 0x35, false, PcKey::Slash, Lock::none },
    { 0x39, false, PcKey::Space, Lock::none },
    { 0x37, true, PcKey::PrintScreen, Lock::none },
    { 0x45, false, PcKey::Pause, Lock::none },
    { 0x52, true, PcKey::Insert, Lock::none },
    { 0x47, true, PcKey::Home, Lock::none },
    { 0x49, true, PcKey::PageUp, Lock::none },
    { 0x53, true, PcKey::Delete, Lock::none },
    { 0x4F, true, PcKey::End, Lock::none },
    { 0x51, true, PcKey::PageDown, Lock::none },
    { 0x48, true, PcKey::Up, Lock::none },
    { 0x4B, true, PcKey::Left, Lock::none },
    { 0x50, true, PcKey::Down, Lock::none },
    { 0x4D, true, PcKey::Right, Lock::none },
    { 0x35, true, PcKey::KeypadDivide, Lock::none },
    { 0x37, false, PcKey::KeypadMultiply, Lock::none },
    { 0x4A, false, PcKey::KeypadMinus, Lock::none },
    { 0x4E, false, PcKey::KeypadPlus, Lock::none },
    { 0x1C, true, PcKey::KeypadEnter, Lock::none },
    { 0x53, false, PcKey::KeypadPeriod, Lock::num },
    { 0x52, false, PcKey::Keypad0, Lock::num },
    { 0x4F, false, PcKey::Keypad1, Lock::num },
    { 0x50, false, PcKey::Keypad2, Lock::num },
    { 0x51, false, PcKey::Keypad3, Lock::num },
    { 0x4B, false, PcKey::Keypad4, Lock::num },
    { 0x4C, false, PcKey::Keypad5, Lock::num },
    { 0x4D, false, PcKey::Keypad6, Lock::num },
    { 0x47, false, PcKey::Keypad7, Lock::num },
    { 0x48, false, PcKey::Keypad8, Lock::num },
    { 0x49, false, PcKey::Keypad9, Lock::num },
};
// clang-format on

static_assert(every_pc_key_once(scan_rows), "every PC key has one scan code");

// The table by scan code and prefix, so that a key press costs one look-up.
constexpr std::size_t scan_codes = 0x80;
// The first index is the E0 prefix, the second the scan code: [0][0x1C] points to Enter's row and
// [1][0x1C] to KeypadEnter's. Places without a row stay null. Two rows with the same code and
// prefix would leave just the later one reachable.
constexpr auto rows_by_scan = [] {
    std::array<std::array<const ScanRow*, scan_codes>, 2> rows {};
    for (const ScanRow& row : scan_rows) {
        rows[row.extended ? 1 : 0][row.scan_code] = &row;
    }
    return rows;
}();

// The virtual keys that share scan code 0x45: Pause (alone) and Num Lock
// (with the E0 prefix on most keyboards, but not all). With Ctrl, Pause is
// Break (VK_CANCEL, scan code E0 46): the same key of the PC keyboard.
constexpr std::uint16_t virtual_key_pause = 0x13;
constexpr std::uint16_t virtual_key_break = 0x03;
constexpr std::uint16_t virtual_key_num_lock = 0x90;
// Must stay the code of the Pause row above, as windows_key_press looks up both Pause and Break by
// it.
constexpr std::uint8_t scan_code_pause = 0x45;

} // namespace

WindowsKeyPress windows_key_press(WindowsKey key, WindowsKeyState state)
{
    // Must come before the look-up: Num Lock without the prefix has code 0x45 and would find
    // Pause's row.
    if (key.virtual_key == virtual_key_num_lock) {
        return {};
    }
    // Break arrives as E0 46, for which the table has no row, so both are looked up as 0x45; the
    // prefix is cleared because Pause's row has none.
    if (key.virtual_key == virtual_key_pause || key.virtual_key == virtual_key_break) {
        key = { scan_code_pause, false, key.virtual_key };
    }
    // The index holds codes 0x00 to 0x7F; a higher one would reach past its end.
    if (key.scan_code >= scan_codes) {
        return {};
    }
    const ScanRow* row = rows_by_scan[key.extended ? 1 : 0][key.scan_code];
    if (row == nullptr) {
        return {};
    }
    // The window's own chords, by the PC key in that place.
    for (const WindowChord& chord : window_chords) {
        // Shift is not looked at, so Shift+PrtSc saves as PrtSc does, while Ctrl rules out every
        // chord. Alt must match exactly: Alt+Enter gives toggle_full_screen and no key code, but
        // plain Enter and Alt+PrtSc go on to pc_key_code. KeypadEnter is a PcKey of its own and
        // matches no chord.
        if (chord.key == row->key && (chord.alt == WithAlt::yes) == state.alt && !state.ctrl) {
            return { std::nullopt, chord.command };
        }
    }
    // Shift is settled here from the held key, the row's lock and both lock states; Ctrl and Alt
    // pass on as they are.
    const Modifiers effective {
        .shift = shifted(state.shift, row->lock, state.caps_lock, state.num_lock),
        .ctrl = state.ctrl,
        .alt = state.alt,
    };
    return { pc_key_code(row->key, effective), WindowCommand::none };
}

} // namespace vordel::platform
