/*
 * Runs terminal_picture on small environments and compares the picture form chosen from their
 * entries alone.
 */
#include "platform/terminal_picture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vordel::platform {
namespace {

// TERM=dumb wins over COLORTERM=truecolor even when it is listed second, while with xterm-256color
// the same COLORTERM raises the result to truecolor symbols.
TEST(TerminalPicture, TheBestPictureTheTerminalCanShow)
{
    struct Case {
        std::vector<const char*> environment;
        TerminalPicture expected;
    } const cases[] = {
        { { "TERM=xterm-kitty" }, TerminalPicture::kitty },
        { { "TERM=foot" }, TerminalPicture::sixel },
        { { "TERM=mlterm" }, TerminalPicture::sixel },
        { { "TERM=xterm-256color", "COLORTERM=truecolor" }, TerminalPicture::symbols_truecolor },
        { { "TERM=xterm" }, TerminalPicture::symbols_256 },
        { { "TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0" }, TerminalPicture::symbols_256 },
        { { "TERM=linux" }, TerminalPicture::symbols_16 },
        { { "TERM=dumb" }, TerminalPicture::none },
        { { "COLORTERM=truecolor", "TERM=dumb" }, TerminalPicture::none },
    };
    for (const Case& one : cases) {
        // The label is built from the list before the null is added, since a std::string cannot be
        // made from a null pointer.
        std::string label;
        for (const char* entry : one.environment) {
            label += std::string { entry } + " ";
        }
        SCOPED_TRACE(label);
        // The case is const, so the terminating null goes onto a copy.
        std::vector<const char*> environment = one.environment;
        environment.push_back(nullptr);
        EXPECT_EQ(terminal_picture(environment.data()), one.expected);
    }
}

} // namespace
} // namespace vordel::platform
