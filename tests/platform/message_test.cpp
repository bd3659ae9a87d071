#include "platform/message.h"

#include <gtest/gtest.h>

namespace vordel::platform {
namespace {

TEST(Message, EveryByteThatCouldActOnATerminalIsShownEscaped)
{
    struct Case {
        std::string_view text;
        std::string_view shown;
    } const cases[] = {
        { "plain words, /a/path.png and C:\\folder", "plain words, /a/path.png and C:\\folder" },
        { "\x1b]0;PWNED\a", "\\033]0;PWNED\\a" },
        { "\x1bPtmux;\x1b\x1b]52;c;UFdORUQ=\a\x1b\\", "\\033Ptmux;\\033\\033]52;c;UFdORUQ=\\a\\033\\" },
        { "\b\t\n\v\f\r", "\\b\\t\\n\\v\\f\\r" },
        { std::string_view { "a\0b", 3 }, "a\\000b" },
        { "\x7f\x01\x1f", "\\177\\001\\037" },
        { "caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x96\xbc", "caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x96\xbc" },
        // The C1 controls, in UTF-8 and as single bytes.
        { "\xc2\x9b"
          "2J",
            "\\302\\2332J" },
        { "\x9b"
          "2J\x85",
            "\\2332J\\205" },
        // No valid UTF-8: a lead with no follower, an overlong form, a
        // surrogate, past U+10FFFF, a follower alone, a cut sequence.
        { "\xc3(", "\\303(" },
        { "\xc0\xaf", "\\300\\257" },
        { "\xed\xa0\x80", "\\355\\240\\200" },
        { "\xf4\x90\x80\x80", "\\364\\220\\200\\200" },
        { "\xa9", "\\251" },
        { "\xe2\x94", "\\342\\224" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(escaped_for_message(c.text), c.shown);
    }
}

TEST(Message, ALineIsTheProgramsNameAndTheEscapedLineWithItsEnd)
{
    EXPECT_EQ(
        message_line("snapshot \x1b[2J.png not written"), "vordel: snapshot \\033[2J.png not written\n");
    EXPECT_EQ(message_line("two\nlines"), "vordel: two\\nlines\n")
        << "a line end inside is no line of its own";
}

} // namespace
} // namespace vordel::platform
