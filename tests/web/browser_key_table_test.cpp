#include "platform/browser/browser_key_table.h"
#include "platform/browser/page_calls.h"
#include "platform/finish_chord.h"
#include "platform/pc_keyboard.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string_view>

namespace vordel::platform {
namespace {

constexpr int shift = static_cast<int>(PageModifier::shift);
constexpr int ctrl = static_cast<int>(PageModifier::ctrl);
constexpr int alt = static_cast<int>(PageModifier::alt);
constexpr int caps = static_cast<int>(PageModifier::caps_lock);
constexpr int num = static_cast<int>(PageModifier::num_lock);

struct Case {
    std::string_view code;
    int modifiers;
    std::optional<KeyCode> expected;
};

// The PC's codes for presses on the page, by the physical key's name: the
// locks turn Shift round only for their own keys, the two Enters and the
// cursor block keep their enhanced-keyboard forms, and what is no PC key
// gives nothing.
constexpr Case cases[] = {
    { "KeyA", 0, KeyCode { 'a', 0x1E } },
    { "KeyA", shift, KeyCode { 'A', 0x1E } },
    { "KeyA", caps, KeyCode { 'A', 0x1E } },
    { "KeyA", caps | shift, KeyCode { 'a', 0x1E } },
    { "KeyA", ctrl, KeyCode { 0x01, 0x1E } },
    { "KeyA", alt, KeyCode { 0x00, 0x1E } },
    { "Digit1", caps, KeyCode { '1', 0x02 } },
    { "Digit1", shift, KeyCode { '!', 0x02 } },
    { "Space", 0, KeyCode { ' ', 0x39 } },
    { "Enter", 0, KeyCode { '\r', 0x1C } },
    { "NumpadEnter", 0, KeyCode { '\r', 0xE0 } },
    { "Numpad7", 0, KeyCode { 0x00, 0x47 } },
    { "Numpad7", num, KeyCode { '7', 0x47 } },
    { "Numpad7", num | shift, KeyCode { 0x00, 0x47 } },
    { "Numpad7", caps, KeyCode { 0x00, 0x47 } },
    { "ArrowUp", num, KeyCode { 0xE0, 0x48 } },
    { "Escape", 0, KeyCode { 0x1B, 0x01 } },
    // The chord that finishes a paced drawing, as the page's keys give it.
    { "End", alt, finish_chord },
    { "PrintScreen", 0, std::nullopt },
    { "PrintScreen", ctrl, KeyCode { 0x00, 0x72 } },
    { "Pause", ctrl, KeyCode { 0x00, 0x00 } },
    { "ShiftLeft", shift, std::nullopt },
    { "IntlBackslash", 0, std::nullopt },
    { "", 0, std::nullopt },
    { "keya", 0, std::nullopt },
};

// The US PC keyboard, every key by the name the page gives its place: the
// buffer word (scan code in the high byte, character in the low) that the
// enhanced keyboard's read service reports for the key alone and with Shift,
// with the locks off; 0 where the key alone puts nothing in the buffer.
struct UsKey {
    std::string_view code;
    std::uint16_t alone;
    std::uint16_t shifted;
};

// clang-format off
constexpr UsKey us_keyboard[] = {
    { "Escape", 0x011B, 0x011B },
    { "F1", 0x3B00, 0x5400 }, { "F2", 0x3C00, 0x5500 }, { "F3", 0x3D00, 0x5600 }, { "F4", 0x3E00, 0x5700 },
    { "F5", 0x3F00, 0x5800 }, { "F6", 0x4000, 0x5900 }, { "F7", 0x4100, 0x5A00 }, { "F8", 0x4200, 0x5B00 },
    { "F9", 0x4300, 0x5C00 }, { "F10", 0x4400, 0x5D00 }, { "F11", 0x8500, 0x8700 }, { "F12", 0x8600, 0x8800 },

    { "Backquote", 0x2960, 0x297E },
    { "Digit1", 0x0231, 0x0221 }, { "Digit2", 0x0332, 0x0340 }, { "Digit3", 0x0433, 0x0423 },
    { "Digit4", 0x0534, 0x0524 }, { "Digit5", 0x0635, 0x0625 }, { "Digit6", 0x0736, 0x075E },
    { "Digit7", 0x0837, 0x0826 }, { "Digit8", 0x0938, 0x092A }, { "Digit9", 0x0A39, 0x0A28 },
    { "Digit0", 0x0B30, 0x0B29 }, { "Minus", 0x0C2D, 0x0C5F }, { "Equal", 0x0D3D, 0x0D2B },
    { "Backspace", 0x0E08, 0x0E08 },

    { "Tab", 0x0F09, 0x0F00 },
    { "KeyQ", 0x1071, 0x1051 }, { "KeyW", 0x1177, 0x1157 }, { "KeyE", 0x1265, 0x1245 },
    { "KeyR", 0x1372, 0x1352 }, { "KeyT", 0x1474, 0x1454 }, { "KeyY", 0x1579, 0x1559 },
    { "KeyU", 0x1675, 0x1655 }, { "KeyI", 0x1769, 0x1749 }, { "KeyO", 0x186F, 0x184F },
    { "KeyP", 0x1970, 0x1950 }, { "BracketLeft", 0x1A5B, 0x1A7B }, { "BracketRight", 0x1B5D, 0x1B7D },
    { "Backslash", 0x2B5C, 0x2B7C },

    { "KeyA", 0x1E61, 0x1E41 }, { "KeyS", 0x1F73, 0x1F53 }, { "KeyD", 0x2064, 0x2044 },
    { "KeyF", 0x2166, 0x2146 }, { "KeyG", 0x2267, 0x2247 }, { "KeyH", 0x2368, 0x2348 },
    { "KeyJ", 0x246A, 0x244A }, { "KeyK", 0x256B, 0x254B }, { "KeyL", 0x266C, 0x264C },
    { "Semicolon", 0x273B, 0x273A }, { "Quote", 0x2827, 0x2822 }, { "Enter", 0x1C0D, 0x1C0D },

    { "KeyZ", 0x2C7A, 0x2C5A }, { "KeyX", 0x2D78, 0x2D58 }, { "KeyC", 0x2E63, 0x2E43 },
    { "KeyV", 0x2F76, 0x2F56 }, { "KeyB", 0x3062, 0x3042 }, { "KeyN", 0x316E, 0x314E },
    { "KeyM", 0x326D, 0x324D }, { "Comma", 0x332C, 0x333C }, { "Period", 0x342E, 0x343E },
    { "Slash", 0x352F, 0x353F },

    { "Space", 0x3920, 0x3920 },

    { "PrintScreen", 0, 0 }, { "Pause", 0, 0 },
    { "Insert", 0x52E0, 0x52E0 }, { "Home", 0x47E0, 0x47E0 }, { "PageUp", 0x49E0, 0x49E0 },
    { "Delete", 0x53E0, 0x53E0 }, { "End", 0x4FE0, 0x4FE0 }, { "PageDown", 0x51E0, 0x51E0 },
    { "ArrowUp", 0x48E0, 0x48E0 }, { "ArrowLeft", 0x4BE0, 0x4BE0 }, { "ArrowDown", 0x50E0, 0x50E0 },
    { "ArrowRight", 0x4DE0, 0x4DE0 },

    { "NumpadDivide", 0xE02F, 0xE02F }, { "NumpadMultiply", 0x372A, 0x372A },
    { "NumpadSubtract", 0x4A2D, 0x4A2D }, { "NumpadAdd", 0x4E2B, 0x4E2B }, { "NumpadEnter", 0xE00D, 0xE00D },
    { "Numpad7", 0x4700, 0x4737 }, { "Numpad8", 0x4800, 0x4838 }, { "Numpad9", 0x4900, 0x4939 },
    { "Numpad4", 0x4B00, 0x4B34 }, { "Numpad5", 0x4C00, 0x4C35 }, { "Numpad6", 0x4D00, 0x4D36 },
    { "Numpad1", 0x4F00, 0x4F31 }, { "Numpad2", 0x5000, 0x5032 }, { "Numpad3", 0x5100, 0x5133 },
    { "Numpad0", 0x5200, 0x5230 }, { "NumpadDecimal", 0x5300, 0x532E },
};
// clang-format on

std::optional<KeyCode> buffer_word(std::uint16_t word)
{
    if (word == 0) {
        return std::nullopt;
    }
    return KeyCode { .character = static_cast<std::uint8_t>(word & 0xFF),
        .scan = static_cast<std::uint8_t>(word >> 8) };
}

// Every key of the page's table, checked against the keyboard itself: a
// key given another key's place (two rows swapped) gives another code.
TEST(BrowserKeyTable, EveryKeyIsTheUsKeyboardsOwn)
{
    std::set<std::string_view> codes;
    for (const UsKey& key : us_keyboard) {
        SCOPED_TRACE(key.code);
        EXPECT_TRUE(codes.insert(key.code).second) << "named twice";
        EXPECT_EQ(browser_key_code(key.code, 0), buffer_word(key.alone));
        EXPECT_EQ(browser_key_code(key.code, shift), buffer_word(key.shifted));
    }
    // As many names as the PC has keys: the page knows no key it lacks.
    EXPECT_EQ(codes.size(), pc_key_count);
}

TEST(BrowserKeyTable, PressesGiveThePcCodes)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " with modifiers " << c.modifiers);
        EXPECT_EQ(browser_key_code(c.code, c.modifiers), c.expected);
    }
}

} // namespace
} // namespace vordel::platform
