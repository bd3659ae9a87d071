/*
 * Checks that the run time's fault handlers and the terminal guard work together in either order
 * of installation. A child process takes over a pseudo-terminal through TerminalRun and then meets
 * SIGFPE, from a real division or from raise. The parent waits for it, then compares how it ended,
 * what the terminal showed and whether its modes are back as found.
 */
#include "platform/posix/posix_settings.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminal_keyboard.h"
#include "support/pseudo_terminal.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace vordel::platform {
namespace {

using testing::PseudoTerminal;
using testing::same_modes;
using testing::start_child;

constexpr std::string_view leave = "<leave>";
constexpr std::string_view report = "Division by zero";

// Stands for the run time's handler: it reports the fault on the screen
// and ends the program, which gives the terminal back.
void report_and_end(Fault fault)
{
    if (fault == Fault::integer_divide) {
        [[maybe_unused]] const ssize_t put = ::write(STDOUT_FILENO, report.data(), report.size());
    }
    // After the report, so that the text comes out before the screen is left; the first test
    // expects them in that order.
    terminal_guard::give_back();
    // Unlike exit, _exit may be called in a signal handler. It runs no destructors, so the
    // settings and keys of TerminalRun play no part in giving the terminal back.
    _exit(0);
}

// Whether the fault handlers go in before or after the guard takes the screen. The later one meets
// signal actions the earlier one may have changed, and both orders must end alike.
enum class Order : std::uint8_t {
    run_time_first = 0, // as start-up does it
    guard_first = 1,
};

// A terminal run as a host makes it, on the pseudo-terminal as standard
// input and output: the run time's fault handlers, break checking off, the
// screen taken and the keys read raw.
class TerminalRun {
public:
    TerminalRun(const PseudoTerminal& terminal, Order order)
    {
        // SIGFPE dumps core by default; a limit of zero keeps the children that die of it from
        // leaving files behind.
        const rlimit no_core {};
        setrlimit(RLIMIT_CORE, &no_core);
        // Standard input and output must be the terminal before the guard and the keyboard act on
        // them below.
        dup2(terminal.side(), STDIN_FILENO);
        dup2(terminal.side(), STDOUT_FILENO);
        if (order == Order::run_time_first) {
            settings.install_fault_handlers(report_and_end);
        }
        settings.set_break_check(false);
        terminal_guard::show_screen_on(STDOUT_FILENO, leave, "<enter>");
        keys.set_signal_keys(false);
        keys.take_raw_input();
        if (order == Order::guard_first) {
            settings.install_fault_handlers(report_and_end);
        }
    }

    // Declared before keys, so it is destroyed after it.
    PosixSettings settings;
    TerminalKeyboard keys { STDIN_FILENO };
};

struct OrderCase {
    const char* name;
    Order order;
} const orders[] = {
    { "the run time's handlers first", Order::run_time_first },
    { "the guard first", Order::guard_first },
};

#if defined(__x86_64__)
// Not inlined, so that the compiler cannot work out the division at the call, and left out of the
// sanitizer's check, which would report the zero before the processor traps it.
__attribute__((noinline, no_sanitize("integer-divide-by-zero"))) int divide(int dividend, int divisor)
{
    return dividend / divisor;
}
#endif

TEST(TerminalFault, ARealIntegerDivideOnATerminalIsTheRunTimesToReport)
{
#if defined(__x86_64__)
    for (const OrderCase& c : orders) {
        SCOPED_TRACE(c.name);
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.opened());
        const termios found = terminal.modes();
        const pid_t child = start_child([&] {
            const TerminalRun run { terminal, c.order };
            volatile int dividend = 7;
            volatile int zero = 0;
            // Reached only if the division does not trap; either status then fails the parent's
            // check for 0. The handler's _exit(0) is the way to pass.
            return divide(dividend, zero) == 0 ? 1 : 2;
        });
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(terminal.shown(), std::string(report) + std::string(leave));
        EXPECT_TRUE(same_modes(terminal.modes(), found));
    }
#else
    GTEST_SKIP() << "only the x86-64 processor traps an integer divide by zero";
#endif
}

TEST(TerminalFault, AFaultSignalTheRunTimeDoesNotTakeStillGivesTheTerminalBack)
{
    struct Case {
        const char* name;
        Order order;
        // When true, restore_fault_handlers runs before the signal, and the guard has to act
        // without the run time's handlers.
        bool handlers_put_back;
    } const cases[] = {
        { "while the run time handles it", Order::run_time_first, false },
        { "once the run time's handlers are put back", Order::run_time_first, true },
        { "the guard first, once they are put back", Order::guard_first, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.opened());
        const termios found = terminal.modes();
        const pid_t child = start_child([&] {
            TerminalRun run { terminal, c.order };
            if (c.handlers_put_back) {
                run.settings.restore_fault_handlers();
            }
            // Sent, not a fault of the processor.
            std::raise(SIGFPE);
            // Returning means that SIGFPE did not end the child, which the parent sees as a normal
            // exit and fails.
            return 0;
        });
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGFPE);
        // The report is absent: a SIGFPE that was sent must not be taken for a division by zero,
        // even while the run time's handlers are in place.
        EXPECT_EQ(terminal.shown(), leave);
        EXPECT_TRUE(same_modes(terminal.modes(), found));
    }
}

} // namespace
} // namespace vordel::platform
