/*
 * Compares wrapped byte strings literally, then renders whole frames and searches them for the
 * wrapper's bytes. The frame test gives the same banded picture to TerminalOutput objects that
 * differ in picture form and environment, and all_wrapped inspects each image start in the result.
 * The last test takes the version decision by itself, at the same step from 3.3a to 3.4 at which
 * the sixel frames change from wrapped to plain.
 */
#include "graphics_glyphs.h"
#include "platform/display.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/tmux_passthrough.h"

#include <gtest/gtest.h>
#include <string>

namespace vordel::platform {
namespace {

TEST(TmuxPassthrough, EachGraphicsStringIsWrappedWithItsEscapesDoubledAndTheRestKept)
{
    struct Case {
        const char* what;
        std::string_view bytes;
        std::string_view wrapped;
    } const cases[] = {
        { "text and control sequences", "ab\x1b[1;2H\x1b[0mc", "ab\x1b[1;2H\x1b[0mc" },
        { "a kitty string", "\x1b_Ga=T;AAAA\x1b\\", "\x1bPtmux;\x1b\x1b_Ga=T;AAAA\x1b\x1b\\\x1b\\" },
        { "an OSC ended by its bell", "\x1b]1337;File=:AA\a", "\x1bPtmux;\x1b\x1b]1337;File=:AA\a\x1b\\" },
        { "an OSC ended by ST", "\x1b]1337;x\x1b\\", "\x1bPtmux;\x1b\x1b]1337;x\x1b\x1b\\\x1b\\" },
        { "sixels, a DCS", "\x1bP0;1;0q#0~\x1b\\", "\x1bPtmux;\x1b\x1bP0;1;0q#0~\x1b\x1b\\\x1b\\" },
        { "two strings, each on its own, text between", "\x1b[2;1H\x1b_Gm=1;A\x1b\\x\x1b_Gm=0;B\x1b\\",
            "\x1b[2;1H\x1bPtmux;\x1b\x1b_Gm=1;A\x1b\x1b\\\x1b\\x\x1bPtmux;\x1b\x1b_Gm=0;B\x1b\x1b\\\x1b\\" },
        { "an unended string to the end", "\x1b_Ga=T;AA", "\x1bPtmux;\x1b\x1b_Ga=T;AA\x1b\\" },
        { "a lone escape at the end", "a\x1b", "a\x1b" },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        EXPECT_EQ(through_tmux(one.bytes), one.wrapped);
    }
}

// A picture of something: a white band across the screen.
Display banded_picture()
{
    Display display = testing::graphics_display();
    for (int y = 90; y < 110; ++y) {
        for (int x = 0; x < 320; ++x) {
            display.frame_buffer.set(x, y, 3);
        }
    }
    return display;
}

// Every graphics string that leaves the program is inside tmux's own.
bool all_wrapped(std::string_view bytes, std::string_view starts_image)
{
    std::size_t images = 0;
    for (std::size_t at = bytes.find(starts_image); at != std::string_view::npos;
         at = bytes.find(starts_image, at + 1)) {
        // Inside the wrapper the image's escape is doubled, so the byte before the match is
        // another escape: in ESC Ptmux; ESC ESC _G the match is at 8 and byte 7 is the extra one.
        // Testing for 0 first keeps at - 1 within the string.
        if (at == 0 || bytes[at - 1] != '\x1b') {
            return false;
        }
        ++images;
    }
    // A frame without a single image fails, otherwise an empty frame would count as wrapped.
    return images > 0;
}

TEST(TmuxPassthrough, InsideTmuxTheImagesAskedForGoThroughAndTheTextDoesNot)
{
    constexpr const char* inside_tmux[] = { "TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0", nullptr };
    constexpr const char* outside[] = { "TERM=xterm-256color", nullptr };
    // 120 by 40 cells on 960 by 640 pixels makes each cell 8 by 16.
    constexpr TerminalSize size { 120, 40, 960, 640 };
    struct Case {
        TerminalPicture picture;
        std::string_view starts_image;
    } const cases[] = {
        { TerminalPicture::kitty, "\x1b_G" },
        { TerminalPicture::iterm, "\x1b]1337;File=" },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE("picture " + std::to_string(static_cast<int>(one.picture)));
        TerminalOutput wrapped { one.picture, false, inside_tmux };
        const std::string frame = wrapped.frame(banded_picture(), size);
        EXPECT_TRUE(all_wrapped(frame, one.starts_image));
        EXPECT_NE(frame.find("\x1b[?2026h"), std::string::npos) << "the update marks are tmux's own";
        // A wrapped mark would follow the prefix with its escape doubled, so this exact run of
        // bytes must be absent.
        EXPECT_EQ(frame.find("\x1bPtmux;\x1b\x1b[?2026h"), std::string::npos);

        TerminalOutput plain { one.picture, false, outside };
        EXPECT_EQ(plain.frame(banded_picture(), size).find("\x1bPtmux;"), std::string::npos);
    }
    // Kitty's images are deleted through tmux too when the screen goes back.
    const TerminalOutput kitty { TerminalPicture::kitty, false, inside_tmux };
    EXPECT_NE(kitty.give_back().find("\x1bPtmux;\x1b\x1b_Ga=d"), std::string_view::npos);
    EXPECT_NE(kitty.give_back().find("\x1b[?1049l"), std::string_view::npos);
    // Sixels go through a tmux that does not draw them itself, and no other.
    constexpr const char* tmux_3_3[]
        = { "TMUX=/tmp/tmux-0/default,1,0", "TERM_PROGRAM=tmux", "TERM_PROGRAM_VERSION=3.3a", nullptr };
    constexpr const char* tmux_3_4[]
        = { "TMUX=/tmp/tmux-0/default,1,0", "TERM_PROGRAM=tmux", "TERM_PROGRAM_VERSION=3.4", nullptr };
    TerminalOutput old_tmux { TerminalPicture::sixel, false, tmux_3_3 };
    EXPECT_TRUE(all_wrapped(old_tmux.frame(banded_picture(), size), "\x1bP0;1;0q"));
    TerminalOutput sixel_tmux { TerminalPicture::sixel, false, tmux_3_4 };
    EXPECT_EQ(sixel_tmux.frame(banded_picture(), size).find("\x1bPtmux;"), std::string::npos);
}

// Versions compare as numbers, part by part: 3.10 is later than 3.4 although it sorts before it as
// text, and 4 needs no minor part. A version that does not start with a digit, or is empty, counts
// as not drawing. The large WezTerm number shows that the program's name is tested too.
TEST(TmuxPassthrough, TmuxDrawsSixelsItselfFromThreePointFourOn)
{
    struct Case {
        const char* program;
        const char* version;
        bool draws;
    } const cases[] = {
        { "TERM_PROGRAM=tmux", "TERM_PROGRAM_VERSION=3.3a", false },
        { "TERM_PROGRAM=tmux", "TERM_PROGRAM_VERSION=3.4", true },
        { "TERM_PROGRAM=tmux", "TERM_PROGRAM_VERSION=3.10", true },
        { "TERM_PROGRAM=tmux", "TERM_PROGRAM_VERSION=4", true },
        { "TERM_PROGRAM=tmux", "TERM_PROGRAM_VERSION=next-3.5", false },
        { "TERM_PROGRAM=tmux", "TERM_PROGRAM_VERSION=", false },
        { "TERM_PROGRAM=WezTerm", "TERM_PROGRAM_VERSION=20240203", false },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(std::string { one.program } + " " + one.version);
        // No length is passed along, so the null pointer marks the end of the list.
        const char* const environment[] = { one.program, one.version, nullptr };
        EXPECT_EQ(tmux_draws_sixels(environment), one.draws);
    }
}

} // namespace
} // namespace vordel::platform
