/*
 * Checks how code page 437 bytes become the text sent to a teletype-style output. A table pins
 * whole strings to exact results through teletype_shown, and a sweep puts each of the 256 byte
 * values through append_teletype_shown, which adds to a string.
 */
#include "platform/code_page_437.h"

#include <gtest/gtest.h>
#include <string>

namespace vordel::platform {
namespace {

TEST(TeletypeShown, ControlsOtherThanTheFourActedOnBecomeTheirPictures)
{
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    } const cases[] = {
        { "plain text", "lOOK FOR 113355 ~", "lOOK FOR 113355 ~" },
        { "bell, backspace, line feed, carriage return", "\a\b\n\r", "\a\b\n\r" },
        { "a mouse mode", "\x1B[?1000h", "←[?1000h" },
        { "a window title", "\x1B]2;x\a", "←]2;x\a" },
        { "NUL shows as a blank", std::string(1, '\0'), " " },
        { "tab, vertical tab, form feed", "\t\v\f", "○♂♀" },
        { "shift out and in", "\x0E\x0F", "♫☼" },
        { "the last control", "\x1F", "▼" },
        { "delete", "\x7F", "⌂" },
        { "the upper half", "\x80\x9B\xE3\xFE", "Ç¢π■" },
        { "a C1 control's byte is a character", "\x9B", "¢" },
        { "255 shows as a blank", "\xFF", " " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(teletype_shown(c.text), c.shown);
    }
}

TEST(TeletypeShown, NoByteBelowSpaceIsSentButTheFourActedOn)
{
    // An int counter can reach 256 and end the loop; a std::uint8_t would wrap from 255 to 0.
    for (int code = 0; code < 256; ++code) {
        std::string bytes;
        append_teletype_shown(bytes, static_cast<std::uint8_t>(code));
        SCOPED_TRACE(code);
        ASSERT_FALSE(bytes.empty());
        for (const char byte : bytes) {
            // Where char is signed, a UTF-8 byte such as 0xE2 is negative and would fail the
            // comparison with 0x20.
            const auto sent = static_cast<std::uint8_t>(byte);
            const bool acted_on = sent == '\a' || sent == '\b' || sent == '\n' || sent == '\r';
            EXPECT_TRUE(sent >= 0x20 || acted_on);
            EXPECT_NE(sent, 0x7F);
        }
    }
}

} // namespace
} // namespace vordel::platform
