#include "platform/terminal/multiplexer.h"

#include <gtest/gtest.h>
#include <vector>

namespace vordel::platform {
namespace {

TEST(Multiplexer, MultiplexersAreToldByTheirEnvironment)
{
    struct MultiplexerCase {
        std::vector<const char*> environment;
        bool inside { false };
    };
    const MultiplexerCase cases[] = {
        { { "TERM=xterm-256color", nullptr }, false },
        { { "TERM=screen-256color", nullptr }, true },
        { { "TERM=tmux-256color", nullptr }, true },
        { { "TERM=xterm", "TMUX=/tmp/tmux-0/default,1,0", nullptr }, true },
    };
    for (const MultiplexerCase& c : cases) {
        SCOPED_TRACE(c.environment[0]);
        EXPECT_EQ(inside_multiplexer(c.environment.data()), c.inside);
    }
}

} // namespace
} // namespace vordel::platform
