/*
 * Translates a key press in the window, given as an SDL scancode and modifier bits, into a PC key
 * code or a window command. A hand-written table pairs each scancode with its PC key and the lock
 * key that bears on it, and an index built from it at compile time finds the row directly.
 * window_key_press looks up the row, tries the window's own chords first, and only then works out
 * the shift state and asks for the key code. Nothing here changes at run time, so the result
 * depends on the arguments alone.
 */
#include "platform/window/sdl_key_table.h"

#include "platform/pc_keyboard.h"

#include <SDL_keycode.h>
#include <array>

namespace vordel::platform {

namespace {

struct ScancodeRow {
    SDL_Scancode scancode;
    PcKey key;
    // The lock that bears on this key's shift state: caps for the letters, num for the keypad's
    // digits and period, none for the rest, the keypad's operators and Enter among them.
    Lock lock;
};

// clang-format off
constexpr ScancodeRow scancode_rows[] = {
    { SDL_SCANCODE_ESCAPE, PcKey::Escape, Lock::none },
    { SDL_SCANCODE_F1, PcKey::F1, Lock::none },
    { SDL_SCANCODE_F2, PcKey::F2, Lock::none },
    { SDL_SCANCODE_F3, PcKey::F3, Lock::none },
    { SDL_SCANCODE_F4, PcKey::F4, Lock::none },
    { SDL_SCANCODE_F5, PcKey::F5, Lock::none },
    { SDL_SCANCODE_F6, PcKey::F6, Lock::none },
    { SDL_SCANCODE_F7, PcKey::F7, Lock::none },
    { SDL_SCANCODE_F8, PcKey::F8, Lock::none },
    { SDL_SCANCODE_F9, PcKey::F9, Lock::none },
    { SDL_SCANCODE_F10, PcKey::F10, Lock::none },
    { SDL_SCANCODE_F11, PcKey::F11, Lock::none },
    { SDL_SCANCODE_F12, PcKey::F12, Lock::none },
    { SDL_SCANCODE_GRAVE, PcKey::Backquote, Lock::none },
    { SDL_SCANCODE_1, PcKey::Digit1, Lock::none },
    { SDL_SCANCODE_2, PcKey::Digit2, Lock::none },
    { SDL_SCANCODE_3, PcKey::Digit3, Lock::none },
    { SDL_SCANCODE_4, PcKey::Digit4, Lock::none },
    { SDL_SCANCODE_5, PcKey::Digit5, Lock::none },
    { SDL_SCANCODE_6, PcKey::Digit6, Lock::none },
    { SDL_SCANCODE_7, PcKey::Digit7, Lock::none },
    { SDL_SCANCODE_8, PcKey::Digit8, Lock::none },
    { SDL_SCANCODE_9, PcKey::Digit9, Lock::none },
    { SDL_SCANCODE_0, PcKey::Digit0, Lock::none },
    { SDL_SCANCODE_MINUS, PcKey::Minus, Lock::none },
    { SDL_SCANCODE_EQUALS, PcKey::Equals, Lock::none },
    { SDL_SCANCODE_BACKSPACE, PcKey::Backspace, Lock::none },
    { SDL_SCANCODE_TAB, PcKey::Tab, Lock::none },
    { SDL_SCANCODE_Q, PcKey::Q, Lock::caps },
    { SDL_SCANCODE_W, PcKey::W, Lock::caps },
    { SDL_SCANCODE_E, PcKey::E, Lock::caps },
    { SDL_SCANCODE_R, PcKey::R, Lock::caps },
    { SDL_SCANCODE_T, PcKey::T, Lock::caps },
    { SDL_SCANCODE_Y, PcKey::Y, Lock::caps },
    { SDL_SCANCODE_U, PcKey::U, Lock::caps },
    { SDL_SCANCODE_I, PcKey::I, Lock::caps },
    { SDL_SCANCODE_O, PcKey::O, Lock::caps },
    { SDL_SCANCODE_P, PcKey::P, Lock::caps },
    { SDL_SCANCODE_LEFTBRACKET, PcKey::LeftBracket, Lock::none },
    { SDL_SCANCODE_RIGHTBRACKET, PcKey::RightBracket, Lock::none },
    { SDL_SCANCODE_BACKSLASH, PcKey::Backslash, Lock::none },
    { SDL_SCANCODE_A, PcKey::A, Lock::caps },
    { SDL_SCANCODE_S, PcKey::S, Lock::caps },
    { SDL_SCANCODE_D, PcKey::D, Lock::caps },
    { SDL_SCANCODE_F, PcKey::F, Lock::caps },
    { SDL_SCANCODE_G, PcKey::G, Lock::caps },
    { SDL_SCANCODE_H, PcKey::H, Lock::caps },
    { SDL_SCANCODE_J, PcKey::J, Lock::caps },
    { SDL_SCANCODE_K, PcKey::K, Lock::caps },
    { SDL_SCANCODE_L, PcKey::L, Lock::caps },
    { SDL_SCANCODE_SEMICOLON, PcKey::Semicolon, Lock::none },
    { SDL_SCANCODE_APOSTROPHE, PcKey::Quote, Lock::none },
    { SDL_SCANCODE_RETURN, PcKey::Enter, Lock::none },
    { SDL_SCANCODE_Z, PcKey::Z, Lock::caps },
    { SDL_SCANCODE_X, PcKey::X, Lock::caps },
    { SDL_SCANCODE_C, PcKey::C, Lock::caps },
    { SDL_SCANCODE_V, PcKey::V, Lock::caps },
    { SDL_SCANCODE_B, PcKey::B, Lock::caps },
    { SDL_SCANCODE_N, PcKey::N, Lock::caps },
    { SDL_SCANCODE_M, PcKey::M, Lock::caps },
    { SDL_SCANCODE_COMMA, PcKey::Comma, Lock::none },
    { SDL_SCANCODE_PERIOD, PcKey::Period, Lock::none },
    { SDL_SCANCODE_SLASH, PcKey::Slash, Lock::none },
    { SDL_SCANCODE_SPACE, PcKey::Space, Lock::none },
    { SDL_SCANCODE_PRINTSCREEN, PcKey::PrintScreen, Lock::none },
    { SDL_SCANCODE_PAUSE, PcKey::Pause, Lock::none },
    { SDL_SCANCODE_INSERT, PcKey::Insert, Lock::none },
    { SDL_SCANCODE_HOME, PcKey::Home, Lock::none },
    { SDL_SCANCODE_PAGEUP, PcKey::PageUp, Lock::none },
    { SDL_SCANCODE_DELETE, PcKey::Delete, Lock::none },
    { SDL_SCANCODE_END, PcKey::End, Lock::none },
    { SDL_SCANCODE_PAGEDOWN, PcKey::PageDown, Lock::none },
    { SDL_SCANCODE_UP, PcKey::Up, Lock::none },
    { SDL_SCANCODE_LEFT, PcKey::Left, Lock::none },
    { SDL_SCANCODE_DOWN, PcKey::Down, Lock::none },
    { SDL_SCANCODE_RIGHT, PcKey::Right, Lock::none },
    { SDL_SCANCODE_KP_DIVIDE, PcKey::KeypadDivide, Lock::none },
    { SDL_SCANCODE_KP_MULTIPLY, PcKey::KeypadMultiply, Lock::none },
    { SDL_SCANCODE_KP_MINUS, PcKey::KeypadMinus, Lock::none },
    { SDL_SCANCODE_KP_PLUS, PcKey::KeypadPlus, Lock::none },
    { SDL_SCANCODE_KP_ENTER, PcKey::KeypadEnter, Lock::none },
    { SDL_SCANCODE_KP_PERIOD, PcKey::KeypadPeriod, Lock::num },
    { SDL_SCANCODE_KP_0, PcKey::Keypad0, Lock::num },
    { SDL_SCANCODE_KP_1, PcKey::Keypad1, Lock::num },
    { SDL_SCANCODE_KP_2, PcKey::Keypad2, Lock::num },
    { SDL_SCANCODE_KP_3, PcKey::Keypad3, Lock::num },
    { SDL_SCANCODE_KP_4, PcKey::Keypad4, Lock::num },
    { SDL_SCANCODE_KP_5, PcKey::Keypad5, Lock::num },
    { SDL_SCANCODE_KP_6, PcKey::Keypad6, Lock::num },
    { SDL_SCANCODE_KP_7, PcKey::Keypad7, Lock::num },
    { SDL_SCANCODE_KP_8, PcKey::Keypad8, Lock::num },
    { SDL_SCANCODE_KP_9, PcKey::Keypad9, Lock::num },
};
// clang-format on

static_assert(every_pc_key_once(scancode_rows), "every PC key has one place on the window's keyboard");

// The table by scancode, so that a key press costs one look-up.
constexpr auto rows_by_scancode = [] {
    // Starts with every entry null, and null is what a scancode without a row keeps;
    // window_key_press relies on that to tell unknown keys. The entries point into scancode_rows,
    // which has static storage, so they stay valid for the whole run.
    std::array<const ScancodeRow*, SDL_NUM_SCANCODES> rows {};
    for (const ScancodeRow& row : scancode_rows) {
        // Two rows with the same scancode would compile, and the later one would win. A scancode
        // outside the array would not, since the index is worked out at compile time.
        rows[row.scancode] = &row;
    }
    return rows;
}();

bool held(std::uint16_t modifiers, SDL_Keymod which)
{
    // SDL's KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each combine the left and the right key's bit, so
    // one common bit is enough. With only the right shift down, modifiers is 0x0002, and masked
    // with KMOD_SHIFT, 0x0003, that leaves 2: held.
    return (modifiers & which) != 0;
}

} // namespace

WindowKeyPress window_key_press(SDL_Scancode scancode, std::uint16_t modifiers)
{
    const Modifiers held_keys {
        .shift = held(modifiers, KMOD_SHIFT),
        .ctrl = held(modifiers, KMOD_CTRL),
        .alt = held(modifiers, KMOD_ALT),
    };
    // The range is tested before the array is indexed, and the null entry before it is
    // dereferenced below, so the order of the three tests matters. A left shift or a Caps Lock
    // press has no row and ends here, with neither a key nor a command.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES || rows_by_scancode[scancode] == nullptr) {
        return {};
    }
    const ScancodeRow& row = *rows_by_scancode[scancode];
    // Chords are tried before the key code is made, so a press that is a window command never also
    // yields a key. The first chord that fits wins.
    for (const WindowChord& chord : window_chords) {
        // Alt must match exactly: a chord that wants it needs it held, and one that does not is
        // refused while it is held. Ctrl rules out every chord, so Ctrl+Alt with a chord's key
        // goes on to become a PC key code. Shift and the locks are not looked at, so a chord works
        // with them on or off.
        if (chord.key == row.key && (chord.alt == WithAlt::yes) == held_keys.alt && !held_keys.ctrl) {
            return { std::nullopt, chord.command };
        }
    }
    // Only shift is replaced in this copy; ctrl and alt reach pc_key_code as they are held. The
    // chords above need no lock state, so it is worked out only for presses that get this far.
    Modifiers effective = held_keys;
    effective.shift
        = shifted(held_keys.shift, row.lock, held(modifiers, KMOD_CAPS), held(modifiers, KMOD_NUM));
    return { pc_key_code(row.key, effective), WindowCommand::none };
}

} // namespace vordel::platform
