/*
 * Checks how the environment alone tells whether the program runs inside a terminal multiplexer,
 * and whether that one is GNU Screen. Each case's entries go to both functions as a block, and the
 * two answers are checked separately.
 */
#include "platform/terminal/multiplexer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vordel::platform {
namespace {

TEST(Multiplexer, MultiplexersAndGnuScreenAreToldByTheirEnvironment)
{
    struct MultiplexerCase {
        std::vector<const char*> environment;
        bool inside { false };
        bool gnu_screen { false };
    };
    // TMUX outranks the signs of GNU Screen: with it set, TERM=screen or even an STY entry still
    // gives inside true and gnu_screen false. STY alone is enough for both, whatever TERM says.
    const MultiplexerCase cases[] = {
        { { "TERM=xterm-256color", nullptr }, false },
        { { "TERM=screen-256color", nullptr }, true, true },
        { { "TERM=tmux-256color", nullptr }, true },
        { { "TERM=xterm", "TMUX=/tmp/tmux-0/default,1,0", nullptr }, true },
        { { "TERM=xterm-256color", "STY=4242.pts-0.host", nullptr }, true, true },
        { { "TERM=screen", nullptr }, true, true },
        { { "TERM=screen", "TMUX=/tmp/tmux-0/default,1,0", nullptr }, true },
        { { "TERM=tmux", "STY=4242.pts-0.host", "TMUX=/tmp/tmux-0/default,1,0", nullptr }, true },
    };
    for (const MultiplexerCase& c : cases) {
        std::string described;
        for (const char* entry : c.environment) {
            described += entry != nullptr ? std::string { entry } + " " : "";
        }
        SCOPED_TRACE(described);
        EXPECT_EQ(inside_multiplexer(c.environment.data()), c.inside);
        EXPECT_EQ(inside_gnu_screen(c.environment.data()), c.gnu_screen);
    }
}

} // namespace
} // namespace vordel::platform
