/*
 * Pins down what window_key_press returns for a scancode and its modifier bits: an optional key
 * code, made of a character byte and a scan byte, and a window command. Every test fills a local
 * table of rows and passes them in order to one shared helper, which asks for the result and
 * compares it field by field. The rows share no state, so the modifiers a row names are the whole
 * input besides its scancode.
 */
#include "platform/window/sdl_key_table.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>
#include <string>

namespace vordel::platform {
namespace {

// One row: the scancode and modifiers handed in, and the whole result wanted back. The modifiers
// are SDL's KMOD bits, so held keys and lock keys travel in the same word and can be combined with
// |.
struct Case {
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    WindowKeyPress expected;
};

// Expects a key for the program and, with it, no window command, so a row built this way also
// fails if the window takes the press for itself.
constexpr WindowKeyPress key(std::uint8_t character, std::uint8_t scan)
{
    return { KeyCode { character, scan }, WindowCommand::none };
}
// Stands for a press that yields neither a key nor a command, such as Pause without Ctrl.
constexpr WindowKeyPress nothing {};

void check(const Case& one)
{
    // The trace names the row in each failure below. Even the row past SDL's last scancode can be
    // traced, since SDL_GetScancodeName returns an empty string for it, not null.
    SCOPED_TRACE("scancode " + std::to_string(one.scancode) + " (" + SDL_GetScancodeName(one.scancode)
        + ") with modifiers " + std::to_string(one.modifiers));
    const WindowKeyPress got = window_key_press(one.scancode, one.modifiers);
    EXPECT_EQ(got.command, one.expected.command);
    // Both sides must agree on having a key before either is dereferenced. The assertion returns
    // from this helper alone, so the caller's loop still runs the rows that follow.
    ASSERT_EQ(got.key.has_value(), one.expected.key.has_value());
    if (got.key) {
        EXPECT_EQ(got.key->character, one.expected.key->character);
        EXPECT_EQ(got.key->scan, one.expected.key->scan);
    }
}

// Modifiers change the character, the scan byte or both. Shift+1 keeps scan 0x02 and turns '1'
// into '!', while Shift+F1 keeps character 0 and moves the scan from 0x3B to 0x54. Ctrl+C gives 3,
// the letter's place in the alphabet, with either Ctrl key. Alt wins over Ctrl, so Ctrl+Alt+A
// gives character 0 just as Alt+A does.
TEST(WindowKeyTable, PhysicalKeysGiveTheUsKeyboardsCodes)
{
    const Case kCases[] = {
        { SDL_SCANCODE_A, KMOD_NONE, key('a', 0x1E) },
        { SDL_SCANCODE_Q, KMOD_NONE, key('q', 0x10) },
        { SDL_SCANCODE_Z, KMOD_LSHIFT, key('Z', 0x2C) },
        { SDL_SCANCODE_M, KMOD_RSHIFT, key('M', 0x32) },
        { SDL_SCANCODE_1, KMOD_NONE, key('1', 0x02) },
        { SDL_SCANCODE_0, KMOD_NONE, key('0', 0x0B) },
        { SDL_SCANCODE_1, KMOD_LSHIFT, key('!', 0x02) },
        { SDL_SCANCODE_2, KMOD_LSHIFT, key('@', 0x03) },
        { SDL_SCANCODE_9, KMOD_LSHIFT, key('(', 0x0A) },
        { SDL_SCANCODE_GRAVE, KMOD_LSHIFT, key('~', 0x29) },
        { SDL_SCANCODE_MINUS, KMOD_LSHIFT, key('_', 0x0C) },
        { SDL_SCANCODE_EQUALS, KMOD_LSHIFT, key('+', 0x0D) },
        { SDL_SCANCODE_LEFTBRACKET, KMOD_LSHIFT, key('{', 0x1A) },
        { SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, key(']', 0x1B) },
        { SDL_SCANCODE_BACKSLASH, KMOD_LSHIFT, key('|', 0x2B) },
        { SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT, key(':', 0x27) },
        { SDL_SCANCODE_APOSTROPHE, KMOD_LSHIFT, key('"', 0x28) },
        { SDL_SCANCODE_COMMA, KMOD_LSHIFT, key('<', 0x33) },
        { SDL_SCANCODE_SLASH, KMOD_LSHIFT, key('?', 0x35) },
        { SDL_SCANCODE_ESCAPE, KMOD_NONE, key(0x1B, 0x01) },
        { SDL_SCANCODE_BACKSPACE, KMOD_NONE, key(0x08, 0x0E) },
        { SDL_SCANCODE_TAB, KMOD_LSHIFT, key(0x00, 0x0F) },
        { SDL_SCANCODE_RETURN, KMOD_NONE, key(0x0D, 0x1C) },
        { SDL_SCANCODE_RETURN, KMOD_LCTRL, key(0x0A, 0x1C) },
        { SDL_SCANCODE_SPACE, KMOD_NONE, key(' ', 0x39) },
        { SDL_SCANCODE_C, KMOD_LCTRL, key(0x03, 0x2E) },
        { SDL_SCANCODE_C, KMOD_RCTRL, key(0x03, 0x2E) },
        { SDL_SCANCODE_A, KMOD_LALT, key(0x00, 0x1E) },
        { SDL_SCANCODE_A, KMOD_RALT, key(0x00, 0x1E) },
        { SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LALT, key(0x00, 0x1E) },
        { SDL_SCANCODE_F1, KMOD_NONE, key(0x00, 0x3B) },
        { SDL_SCANCODE_F1, KMOD_LSHIFT, key(0x00, 0x54) },
        { SDL_SCANCODE_F10, KMOD_LCTRL, key(0x00, 0x67) },
        { SDL_SCANCODE_F11, KMOD_NONE, key(0x00, 0x85) },
        { SDL_SCANCODE_F12, KMOD_LALT, key(0x00, 0x8C) },
        // The cursor block carries 224; the keypad, numeric lock off, does not.
        { SDL_SCANCODE_UP, KMOD_NONE, key(0xE0, 0x48) },
        { SDL_SCANCODE_LEFT, KMOD_LCTRL, key(0xE0, 0x73) },
        { SDL_SCANCODE_DELETE, KMOD_NONE, key(0xE0, 0x53) },
        { SDL_SCANCODE_PAGEDOWN, KMOD_NONE, key(0xE0, 0x51) },
        { SDL_SCANCODE_HOME, KMOD_LALT, key(0x00, 0x97) },
        { SDL_SCANCODE_KP_8, KMOD_NONE, key(0x00, 0x48) },
        { SDL_SCANCODE_KP_0, KMOD_NONE, key(0x00, 0x52) },
        { SDL_SCANCODE_KP_5, KMOD_NONE, key(0x00, 0x4C) },
        { SDL_SCANCODE_KP_ENTER, KMOD_NONE, key(0x0D, 0xE0) },
        { SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, key('/', 0xE0) },
        { SDL_SCANCODE_KP_MULTIPLY, KMOD_NONE, key('*', 0x37) },
        { SDL_SCANCODE_KP_MINUS, KMOD_NONE, key('-', 0x4A) },
        // Ctrl+Break: the break key, character and scan both 0.
        { SDL_SCANCODE_PAUSE, KMOD_LCTRL, key(0x00, 0x00) },
        { SDL_SCANCODE_PAUSE, KMOD_NONE, nothing },
    };
    for (const Case& one : kCases) {
        check(one);
    }
}

// Caps Lock reverses Shift for a letter: A gives 'A' with the lock and 'a' with both, yet 1 and ;
// stay as they are. Num Lock does the same for the keypad: 8 gives '8' under it, and adding Shift
// brings back character 0 with scan 0x48. Up in the cursor block keeps 0xE0 whatever Num Lock
// says, and Ctrl+A stays 1 under Caps Lock.
TEST(WindowKeyTable, LockKeysTurnShiftRoundWhereThePcsDo)
{
    const Case kCases[] = {
        { SDL_SCANCODE_A, KMOD_CAPS, key('A', 0x1E) },
        { SDL_SCANCODE_A, KMOD_CAPS | KMOD_LSHIFT, key('a', 0x1E) },
        { SDL_SCANCODE_A, KMOD_CAPS | KMOD_LCTRL, key(0x01, 0x1E) },
        { SDL_SCANCODE_1, KMOD_CAPS, key('1', 0x02) },
        { SDL_SCANCODE_SEMICOLON, KMOD_CAPS, key(';', 0x27) },
        { SDL_SCANCODE_KP_8, KMOD_NUM, key('8', 0x48) },
        { SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, key(0x00, 0x48) },
        { SDL_SCANCODE_KP_PERIOD, KMOD_NUM, key('.', 0x53) },
        { SDL_SCANCODE_KP_8, KMOD_CAPS, key(0x00, 0x48) },
        { SDL_SCANCODE_UP, KMOD_NUM, key(0xE0, 0x48) },
        { SDL_SCANCODE_KP_MINUS, KMOD_NUM, key('-', 0x4A) },
        { SDL_SCANCODE_A, KMOD_NUM, key('a', 0x1E) },
    };
    for (const Case& one : kCases) {
        check(one);
    }
}

// A press taken by the window must carry no key, or the program would see it too. One physical key
// can go several ways: Print Screen alone or with Shift saves a snapshot, with Ctrl it becomes
// scan 0x72 for the program, and with Alt it gives nothing.
TEST(WindowKeyTable, WindowCommandsAndForeignKeysGiveTheProgramNothing)
{
    // The later rows give nothing at all: a modifier pressed by itself, although its own bit is
    // already set, keys such as F13, and unknown scancodes. SDL_NUM_SCANCODES is one past SDL's
    // valid range, so a lookup indexed by scancode has to check its bound first.
    const Case kCases[] = {
        { SDL_SCANCODE_RETURN, KMOD_LALT, { std::nullopt, WindowCommand::toggle_full_screen } },
        { SDL_SCANCODE_RETURN, KMOD_RALT | KMOD_LSHIFT, { std::nullopt, WindowCommand::toggle_full_screen } },
        // Keypad Enter with Alt has a code of its own, which the program may want.
        { SDL_SCANCODE_KP_ENTER, KMOD_LALT, key(0x00, 0xA6) },
        { SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, { std::nullopt, WindowCommand::save_snapshot } },
        { SDL_SCANCODE_PRINTSCREEN, KMOD_LSHIFT, { std::nullopt, WindowCommand::save_snapshot } },
        { SDL_SCANCODE_PRINTSCREEN, KMOD_LCTRL, key(0x00, 0x72) },
        { SDL_SCANCODE_END, KMOD_LALT, { std::nullopt, WindowCommand::finish_drawing } },
        { SDL_SCANCODE_END, KMOD_NONE, key(0xE0, 0x4F) },
        { SDL_SCANCODE_PRINTSCREEN, KMOD_LALT, nothing },
        { SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, nothing },
        { SDL_SCANCODE_RCTRL, KMOD_RCTRL, nothing },
        { SDL_SCANCODE_CAPSLOCK, KMOD_CAPS, nothing },
        { SDL_SCANCODE_LGUI, KMOD_LGUI, nothing },
        { SDL_SCANCODE_NONUSBACKSLASH, KMOD_NONE, nothing },
        { SDL_SCANCODE_F13, KMOD_NONE, nothing },
        { SDL_SCANCODE_UNKNOWN, KMOD_NONE, nothing },
        { static_cast<SDL_Scancode>(SDL_NUM_SCANCODES), KMOD_NONE, nothing },
    };
    for (const Case& one : kCases) {
        check(one);
    }
}

} // namespace
} // namespace vordel::platform
