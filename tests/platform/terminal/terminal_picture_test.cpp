#include "platform/terminal/terminal_picture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vordel::platform {
namespace {

TEST(TerminalPicture, TheBestPictureTheTerminalCanShow)
{
    struct Case {
        std::vector<const char*> environment;
        bool cell_pixels_known;
        TerminalPicture expected;
    } const cases[] = {
        { { "TERM=xterm-kitty" }, true, TerminalPicture::kitty },
        // Kitty fits the image to the cells itself.
        { { "TERM=xterm-kitty" }, false, TerminalPicture::kitty },
        { { "TERM=foot" }, true, TerminalPicture::sixel },
        { { "TERM=mlterm" }, true, TerminalPicture::sixel },
        { { "TERM=mlterm" }, false, TerminalPicture::symbols_256 },
        { { "TERM=xterm-256color", "TERM_PROGRAM=WezTerm" }, false, TerminalPicture::symbols_truecolor },
        { { "TERM=xterm-256color", "COLORTERM=truecolor" }, true, TerminalPicture::symbols_truecolor },
        { { "TERM=xterm" }, false, TerminalPicture::symbols_256 },
        { { "TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0" }, false, TerminalPicture::symbols_256 },
        { { "TERM=linux" }, false, TerminalPicture::symbols_16 },
        { { "TERM=dumb" }, true, TerminalPicture::none },
        { { "COLORTERM=truecolor", "TERM=dumb" }, false, TerminalPicture::none },
    };
    for (const Case& one : cases) {
        std::string label;
        for (const char* entry : one.environment) {
            label += std::string { entry } + " ";
        }
        SCOPED_TRACE(label + (one.cell_pixels_known ? "with" : "without") + " cell pixels");
        std::vector<const char*> environment = one.environment;
        environment.push_back(nullptr);
        EXPECT_EQ(terminal_picture(environment.data(), one.cell_pixels_known), one.expected);
    }
}

} // namespace
} // namespace vordel::platform
