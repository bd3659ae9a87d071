/*
 * Checks the translation of Windows key messages into PC key codes. Each row gives a key, the
 * modifier and lock state at the press, and the result expected: a key code for the program, a
 * command for the window, or nothing. The constants and small builders above the table keep the
 * rows short, and one loop runs them all.
 */
#include "platform/windows/scan_code_table.h"

#include <gtest/gtest.h>
#include <string>

namespace vordel::platform {
namespace {

// Stands for a row whose outcome is expected to follow from the scan code and the extended flag
// alone.
constexpr std::uint16_t vk_none = 0;
constexpr std::uint16_t vk_pause = 0x13;
constexpr std::uint16_t vk_cancel = 0x03;
constexpr std::uint16_t vk_num_lock = 0x90;

constexpr WindowsKeyState plain {};
constexpr WindowsKeyState shift { .shift = true };
constexpr WindowsKeyState ctrl { .ctrl = true };
constexpr WindowsKeyState alt { .alt = true };
// Alt with Backspace saves a snapshot, but with Ctrl held as well the same key must reach the
// program, so the window's chords have to test for Alt without Ctrl.
constexpr WindowsKeyState ctrl_alt { .ctrl = true, .alt = true };
constexpr WindowsKeyState caps { .caps_lock = true };
// Shift and Caps Lock cancel out on a letter, so scan code 0x1E gives 'a' again.
constexpr WindowsKeyState shift_caps { .shift = true, .caps_lock = true };
constexpr WindowsKeyState num { .num_lock = true };
// Shift undoes Num Lock on the keypad: 0x48 gives '8' under Num Lock alone, and character 0 with
// both.
constexpr WindowsKeyState shift_num { .shift = true, .num_lock = true };

// A press meant for the program carries a code and no window command; command builds the opposite,
// so no expected row has both.
WindowsKeyPress key(std::uint8_t character, std::uint8_t scan)
{
    return { KeyCode { character, scan }, WindowCommand::none };
}
WindowsKeyPress command(WindowCommand which)
{
    return { std::nullopt, which };
}
// Neither a code nor a command: the press is swallowed, as for a lone modifier or an unknown scan
// code.
constexpr WindowsKeyPress nothing {};

TEST(WindowsScanCodes, KeyMessagesGiveThePcKeyboardsCodes)
{
    struct Case {
        // Holds the scan code, whether the E0 prefix came with it, and the virtual key. The prefix
        // separates pairs such as 0x1C, where the main Enter gives scan 0x1C and the extended one
        // 0xE0.
        WindowsKey key;
        WindowsKeyState state;
        WindowsKeyPress expected;
    } const kCases[] = {
        { { 0x1E, false, vk_none }, plain, key('a', 0x1E) },
        { { 0x1E, false, vk_none }, shift, key('A', 0x1E) },
        { { 0x1E, false, vk_none }, caps, key('A', 0x1E) },
        { { 0x1E, false, vk_none }, shift_caps, key('a', 0x1E) },
        { { 0x1E, false, vk_none }, ctrl, key(0x01, 0x1E) },
        { { 0x1E, false, vk_none }, alt, key(0x00, 0x1E) },
        { { 0x02, false, vk_none }, caps, key('1', 0x02) },
        { { 0x39, false, vk_none }, plain, key(' ', 0x39) },
        { { 0x1C, false, vk_none }, plain, key(0x0D, 0x1C) },
        { { 0x57, false, vk_none }, plain, key(0x00, 0x85) },
        // The E0 keys share their codes with the keypad's.
        { { 0x48, false, vk_none }, plain, key(0x00, 0x48) },
        { { 0x48, false, vk_none }, num, key('8', 0x48) },
        { { 0x48, false, vk_none }, shift_num, key(0x00, 0x48) },
        { { 0x48, true, vk_none }, plain, key(0xE0, 0x48) },
        { { 0x48, true, vk_none }, num, key(0xE0, 0x48) },
        { { 0x1C, true, vk_none }, plain, key(0x0D, 0xE0) },
        { { 0x35, true, vk_none }, plain, key('/', 0xE0) },
        { { 0x35, false, vk_none }, plain, key('/', 0x35) },
        { { 0x37, false, vk_none }, plain, key('*', 0x37) },
        // Pause and Num Lock share scan code 0x45; the virtual key tells them
        // apart. Ctrl+Pause arrives as Break.
        { { 0x45, false, vk_pause }, plain, nothing },
        { { 0x46, true, vk_cancel }, ctrl, key(0x00, 0x00) },
        { { 0x45, true, vk_num_lock }, plain, nothing },
        { { 0x45, false, vk_num_lock }, ctrl, nothing },
        // Modifiers and locks alone are no key press.
        { { 0x2A, false, vk_none }, plain, nothing },
        { { 0x1D, true, vk_none }, plain, nothing },
        { { 0x38, false, vk_none }, plain, nothing },
        { { 0x3A, false, vk_none }, plain, nothing },
        { { 0x7F, true, vk_none }, plain, nothing },
        { { 0xFF, false, vk_none }, plain, nothing },
        // The window's own keys, which the program never sees.
        { { 0x1C, false, vk_none }, alt, command(WindowCommand::toggle_full_screen) },
        { { 0x37, true, vk_none }, plain, command(WindowCommand::save_snapshot) },
        { { 0x0E, false, vk_none }, alt, command(WindowCommand::save_snapshot) },
        { { 0x37, true, vk_none }, ctrl, key(0x00, 0x72) },
        { { 0x0E, false, vk_none }, ctrl_alt, key(0x00, 0x0E) },
        { { 0x0E, false, vk_none }, plain, key(0x08, 0x0E) },
    };
    for (const Case& c : kCases) {
        // Names the failing row by its key, in decimal: 0x1E without the prefix shows as "scan 30
        // vk 0". Rows that differ only in modifiers share this text and are told apart by the
        // values compared.
        SCOPED_TRACE("scan " + std::to_string(c.key.scan_code) + (c.key.extended ? " E0" : "") + " vk "
            + std::to_string(c.key.virtual_key));
        EXPECT_EQ(windows_key_press(c.key, c.state), c.expected);
    }
}

} // namespace
} // namespace vordel::platform
