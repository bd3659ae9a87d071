#include "platform/posix/terminal_guard.h"
#include "support/pseudo_terminal.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

namespace vordel::platform {
namespace {

using testing::PseudoTerminal;
using testing::same_modes;
using testing::start_child;

constexpr std::string_view leave = "<leave>";
constexpr std::string_view enter = "<enter>";

termios raw_from(termios modes)
{
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    return modes;
}

// The child's share of a test: the program's modes on the terminal.
void take(const PseudoTerminal& terminal)
{
    terminal_guard::remember(terminal.side());
    terminal_guard::set_leave_sequence(leave);
    terminal_guard::set_enter_sequence(enter);
    terminal_guard::apply(raw_from(terminal_guard::found()));
}

TEST(TerminalGuard, ATerminationOrCrashSignalGivesTheTerminalBackThenTakesItsCourse)
{
    for (const int signal_number : { SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS }) {
        SCOPED_TRACE("signal " + std::to_string(signal_number));
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.opened());
        const termios found = terminal.modes();
        const pid_t child = start_child([&] {
            const rlimit no_core {};
            setrlimit(RLIMIT_CORE, &no_core);
            take(terminal);
            std::raise(signal_number);
            return 0;
        });
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_TRUE(same_modes(terminal.modes(), found));
        EXPECT_EQ(terminal.shown(), leave);
    }
}

TEST(TerminalGuard, AStopGivesTheTerminalBackAndTheContinueTakesItAgain)
{
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.opened());
    const termios found = terminal.modes();
    const pid_t child = start_child([&] {
        // A group of its own, with its parent outside: a stop is not
        // discarded as it is for an orphaned group.
        setpgid(0, 0);
        take(terminal);
        std::raise(SIGTSTP);
        return terminal_guard::continued() && !terminal_guard::continued() ? 0 : 1;
    });
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_TRUE(same_modes(terminal.modes(), found));
    EXPECT_EQ(terminal.shown(), leave);

    kill(child, SIGCONT);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the program did not learn that it continued";
    EXPECT_EQ(terminal.shown(), enter);
    EXPECT_TRUE(same_modes(terminal.modes(), raw_from(found)));
}

TEST(TerminalGuard, AfterTheTerminalIsGivenBackForGoodAContinueLeavesItAlone)
{
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.opened());
    const termios found = terminal.modes();
    const pid_t child = start_child([&] {
        take(terminal);
        terminal_guard::give_back();
        std::raise(SIGCONT);
        return 0;
    });
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(terminal.shown(), leave);
    EXPECT_TRUE(same_modes(terminal.modes(), found));
}

} // namespace
} // namespace vordel::platform
