#include "platform/browser/browser_key_table.h"
#include "platform/browser/page_calls.h"

#include <gtest/gtest.h>
#include <optional>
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
    { "PrintScreen", 0, std::nullopt },
    { "ShiftLeft", shift, std::nullopt },
    { "IntlBackslash", 0, std::nullopt },
    { "", 0, std::nullopt },
    { "keya", 0, std::nullopt },
};

TEST(BrowserKeyTable, PressesGiveThePcCodes)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " with modifiers " << c.modifiers);
        EXPECT_EQ(browser_key_code(c.code, c.modifiers), c.expected);
    }
}

} // namespace
} // namespace vordel::platform
