/*
 * Checks that the terminal guard restores a terminal's modes and screen when a process ends, stops
 * or gives it back, and takes them again after a continue. Each test forks the work off to a
 * child, which changes a pseudo-terminal and usually raises a signal. The parent keeps the modes
 * found beforehand where it needs them, waits for the child and compares modes and output. The
 * leave and enter texts are plain markers, so the output shows which of them was written and in
 * what order.
 */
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
    // Clearing these turns off line editing, echo and the keys that send signals, so the result
    // differs from the modes a new terminal starts with.
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    return modes;
}

// The child's share of a test: the program's modes on the terminal, and
// its screen shown there.
void take(const PseudoTerminal& terminal)
{
    // Comes first because the last line builds its modes from found(), which needs the modes
    // remembered here. Taking the screen writes nothing: the enter text is expected only after a
    // continue.
    terminal_guard::remember(terminal.side());
    terminal_guard::show_screen_on(terminal.side(), leave, enter);
    terminal_guard::apply(raw_from(terminal_guard::found()));
}

void no_core_dump()
{
    // Several signals tested here, SIGQUIT and SIGSEGV among them, dump core by default.
    const rlimit no_core {};
    setrlimit(RLIMIT_CORE, &no_core);
}

// With WUNTRACED in options it also returns when the child stops, not just when it ends.
int wait_for(pid_t child, int options = 0)
{
    int status = 0;
    waitpid(child, &status, options);
    return status;
}

// The next line the terminal's reader (a shell, say) would read, once
// something is there to read.
std::string next_line_read(const PseudoTerminal& terminal)
{
    pollfd ready { terminal.side(), POLLIN, 0 };
    // Waits at most five seconds, so lost input gives an empty string and a failed comparison
    // instead of a test that hangs.
    if (::poll(&ready, 1, 5000) <= 0) {
        return {};
    }
    char line[256] {};
    // With the terminal back in line mode, one read ends at the newline even if more is queued:
    // after two typed lines it gives the first one with its newline.
    const ssize_t got = ::read(terminal.side(), line, sizeof line);
    return got > 0 ? std::string(line, static_cast<std::size_t>(got)) : std::string {};
}

TEST(TerminalGuard, EverySignalThatEndsTheProcessGivesTheTerminalBackThenTakesItsCourse)
{
    // The default action of each of these ends the process. SIGKILL cannot be tested, as no
    // process can catch it. SIGRTMIN and SIGRTMAX may be values found at run time, so the array is
    // not constexpr.
    const int signals[] = { SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE,
        SIGSEGV, SIGSYS, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, SIGXCPU,
        SIGRTMIN, SIGRTMIN + 1, SIGRTMAX };
    for (const int signal_number : signals) {
        SCOPED_TRACE("signal " + std::to_string(signal_number));
        // A new terminal for each signal, so that neither modes nor output carry over from the
        // child before.
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.opened());
        const termios found = terminal.modes();
        const pid_t child = start_child([&] {
            no_core_dump();
            take(terminal);
            std::raise(signal_number);
            return 0;
        });
        const int status = wait_for(child);
        ASSERT_TRUE(WIFSIGNALED(status));
        // The child must die of the very signal it was sent, so that whoever waits for it, such as
        // a shell, still learns the cause.
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_TRUE(same_modes(terminal.modes(), found));
        EXPECT_EQ(terminal.shown(), leave);
    }
}

TEST(TerminalGuard, AFrameCutOffByASignalIsEndedBeforeTheScreenIsLeftAndOnlyThen)
{
    struct Case {
        const char* when;
        bool writing;
        std::string_view shown;
    } const cases[] = {
        { "in the middle of a frame", true, "<end frame><leave>" },
        { "between frames", false, "<leave>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.opened());
        const pid_t child = start_child([&] {
            terminal_guard::remember(terminal.side());
            terminal_guard::show_screen_on(terminal.side(), leave, enter, "<end frame>");
            terminal_guard::writing_frame(true);
            // Either repeats true, leaving the frame open when the signal comes, or ends the frame
            // just begun. The end text must come out in the first case alone.
            terminal_guard::writing_frame(c.writing);
            std::raise(SIGTERM);
            return 0;
        });
        const int status = wait_for(child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(terminal.shown(), c.shown);
    }
}

// A volatile sig_atomic_t is what a signal handler may portably write. The child sets its own
// copy, so the next case starts from 0 again.
volatile std::sig_atomic_t handled = 0;
void note_handled(int)
{
    handled = 1;
}

TEST(TerminalGuard, AHandlerFoundForASentSignalStaysAndOneForACrashGivesWay)
{
    struct Case {
        int signal_number;
        bool given_back;
    } const cases[] = {
        { SIGPROF, false }, // a profiler's, say
        { SIGSEGV, true }, // a sanitizer's, say
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("signal " + std::to_string(c.signal_number));
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.opened());
        const pid_t child = start_child([&] {
            no_core_dump();
            // Installed before take, so that the guard finds it in place.
            std::signal(c.signal_number, note_handled);
            take(terminal);
            std::raise(c.signal_number);
            // raise returns after the handler has run, so the flag is settled here. For SIGSEGV
            // this line must not be reached.
            return handled != 0 ? 0 : 1;
        });
        const int status = wait_for(child);
        if (c.given_back) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), c.signal_number);
            EXPECT_EQ(terminal.shown(), leave);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the handler found did not run";
            // The child neither was ended by the signal nor called give_back, so nothing may have
            // been written.
            EXPECT_EQ(terminal.shown(), "");
        }
    }
}

TEST(TerminalGuard, AStopGivesTheTerminalBackAndTheContinueTakesItAgain)
{
    struct Case {
        const char* parent;
        // Runs in the child before the terminal is taken, as the process group decides which stop
        // can take effect.
        void (*start)();
        int stopped_by;
    } const cases[] = {
        // A group of its own with its parent outside, as a job-control shell
        // starts it: the stop asked for is the one taken.
        { "a job-control parent", [] { setpgid(0, 0); }, SIGTSTP },
        // A session of its own: the terminal's stop would be discarded.
        { "no job-control parent", [] { setsid(); }, SIGSTOP },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.opened());
        const termios found = terminal.modes();
        const pid_t child = start_child([&] {
            c.start();
            take(terminal);
            std::raise(SIGTSTP);
            // Runs once the parent has sent SIGCONT. The first call must say yes and the second
            // no, since asking clears the answer.
            return terminal_guard::continued() && !terminal_guard::continued() ? 0 : 1;
        });
        // Without WUNTRACED this would wait for an end that does not come while the child is
        // stopped.
        int status = wait_for(child, WUNTRACED);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the program did not stop";
        EXPECT_EQ(WSTOPSIG(status), c.stopped_by);
        EXPECT_TRUE(same_modes(terminal.modes(), found));
        EXPECT_EQ(terminal.shown(), leave);

        kill(child, SIGCONT);
        status = wait_for(child, WUNTRACED);
        if (WIFSTOPPED(status)) {
            // FAIL leaves the test at once, so the stopped child is ended and waited for first.
            kill(child, SIGKILL);
            wait_for(child);
            FAIL() << "stopped again after the continue";
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the program did not learn that it continued";
        // shown() gives what arrived since it was last called: the leave text was taken above, so
        // enter stands alone here.
        EXPECT_EQ(terminal.shown(), enter);
        // The child exits without giving the terminal back, so the modes the continue applied are
        // still there to compare.
        EXPECT_TRUE(same_modes(terminal.modes(), raw_from(found)));
    }
}

TEST(TerminalGuard, AfterTheTerminalIsGivenBackForGoodAContinueLeavesItAlone)
{
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.opened());
    const termios found = terminal.modes();
    const pid_t child = start_child([&] {
        take(terminal);
        terminal_guard::give_back();
        // The process is running, so this continues nothing, but a handler for it would still run
        // and must not take the terminal again.
        std::raise(SIGCONT);
        // A second call must write nothing, or the leave text would appear twice.
        terminal_guard::give_back();
        return 0;
    });
    const int status = wait_for(child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(terminal.shown(), leave) << "given back once";
    EXPECT_TRUE(same_modes(terminal.modes(), found));
}

// As with `vordel </dev/tty`: the modes are changed through a descriptor
// open for reading only, the screen is written to another one; here each
// on a terminal of its own, to tell them apart.
TEST(TerminalGuard, TheModesGoBackWhereTheyWereChangedAndTheScreenIsLeftWhereItWasTaken)
{
    PseudoTerminal keys;
    PseudoTerminal screen;
    ASSERT_TRUE(keys.opened() && screen.opened());
    const termios keys_found = keys.modes();
    const termios screen_found = screen.modes();
    const pid_t child = start_child([&] {
        // Opened anew by name because the descriptor at hand is not a read-only one. O_NOCTTY
        // keeps it from becoming the controlling terminal.
        const int read_only = ::open(ttyname(keys.side()), O_RDONLY | O_NOCTTY);
        if (read_only < 0) {
            return 1;
        }
        terminal_guard::remember(read_only);
        terminal_guard::show_screen_on(screen.side(), leave, enter);
        terminal_guard::apply(raw_from(terminal_guard::found()));
        // Makes sure the modes really changed; otherwise finding them as before at the end would
        // prove nothing.
        if (same_modes(keys.modes(), keys_found)) {
            return 2;
        }
        std::raise(SIGTERM);
        return 0;
    });
    const int status = wait_for(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(same_modes(keys.modes(), keys_found));
    EXPECT_TRUE(same_modes(screen.modes(), screen_found));
    EXPECT_EQ(screen.shown(), leave);
    // The leave text must not go to the terminal whose modes were changed.
    EXPECT_EQ(keys.shown(), "");
}

TEST(TerminalGuard, InputTheProgramLeftUnreadIsDiscardedWhenItGivesTheTerminalBack)
{
    struct Case {
        const char* program;
        bool takes_input;
        std::string_view next_read;
    } const cases[] = {
        { "reads the terminal's keys", true, "after\n" },
        // A window's keys are its own: what is typed on the terminal
        // meanwhile is for the shell.
        { "reads its keys elsewhere", false, "echo PWNED\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.opened());
        // Typed before the child starts, so it already waits unread when the terminal is taken.
        terminal.type("echo PWNED\n");
        const pid_t child = start_child([&] {
            take(terminal);
            if (c.takes_input) {
                // Tells the guard that this terminal's input belongs to the program; without it,
                // give_back must leave the typed line for the next reader.
                terminal_guard::take_input();
            }
            terminal_guard::give_back();
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(wait_for(child)));
        // Typed after the child has ended, so the discard cannot reach it. It is read first only
        // if the earlier line is gone.
        terminal.type("after\n");
        EXPECT_EQ(next_line_read(terminal), c.next_read);
    }
}

} // namespace
} // namespace vordel::platform
