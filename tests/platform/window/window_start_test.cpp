/*
 * Checks how WindowStart runs a callable beside the caller's thread: with default floating-point
 * settings, with signals blocked, and with done() turning true only after the callable ends. The
 * callable records what it sees in atomics, and the test then compares that with the calling
 * thread's own settings.
 */
#include "platform/window/window_start.h"

#include <atomic>
#include <cfenv>
#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>

namespace vordel::platform {
namespace {

// The program's numeric settings on the thread that makes the start, put
// back when the test ends.
class ProgramNumericSettings {
public:
    // Saves before changing anything, so the destructor restores what the test runner had.
    ProgramNumericSettings()
    {
        std::fegetenv(&saved_);
        std::fesetround(FE_UPWARD);
        // A processor that cannot trap floating-point faults (most arm64
        // ones) keeps them masked.
        traps = feenableexcept(FE_DIVBYZERO | FE_INVALID) == -1 ? 0 : FE_DIVBYZERO | FE_INVALID;
    }
    ~ProgramNumericSettings() { std::fesetenv(&saved_); }
    ProgramNumericSettings(const ProgramNumericSettings&) = delete;
    ProgramNumericSettings& operator=(const ProgramNumericSettings&) = delete;

    int traps { 0 };

private:
    std::fenv_t saved_ {};
};

TEST(WindowStart, TheStartRunsWithTheDefaultNumericSettingsAndLeavesTheProgramsAlone)
{
    const ProgramNumericSettings program;
    // Neither expected value is -1, so a callable that did not run fails the checks.
    std::atomic<int> rounding { -1 };
    std::atomic<int> trapped { -1 };
    {
        WindowStart start { [&] {
            rounding = std::fegetround();
            trapped = fegetexcept();
        } };
        start.wait();
        EXPECT_TRUE(start.done());
    }
    EXPECT_EQ(rounding, FE_TONEAREST);
    EXPECT_EQ(trapped, 0);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    EXPECT_EQ(fegetexcept(), program.traps);
}

// Signals belong to the program's thread: its break checking and the
// terminal's give-back.
TEST(WindowStart, TheStartBlocksEverySignalAndLeavesTheProgramsMaskAlone)
{
    sigset_t program {};
    pthread_sigmask(SIG_SETMASK, nullptr, &program);
    std::atomic<bool> all_blocked { false };
    {
        WindowStart start { [&] {
            sigset_t mask {};
            pthread_sigmask(SIG_SETMASK, nullptr, &mask);
            all_blocked = sigismember(&mask, SIGINT) == 1 && sigismember(&mask, SIGTERM) == 1
                && sigismember(&mask, SIGWINCH) == 1 && sigismember(&mask, SIGCONT) == 1;
        } };
    }
    // The block above ends without wait(), so this read relies on WindowStart's destructor to see
    // the callable through.
    EXPECT_TRUE(all_blocked);
    sigset_t after {};
    pthread_sigmask(SIG_SETMASK, nullptr, &after);
    for (const int signal : { SIGINT, SIGTERM, SIGWINCH, SIGCONT }) {
        SCOPED_TRACE(signal);
        EXPECT_EQ(sigismember(&after, signal), sigismember(&program, signal));
    }
}

TEST(WindowStart, DoneOnlyOnceTheStartIsOver)
{
    std::atomic<bool> go_on { false };
    WindowStart start { [&] {
        // Holds the callable open, which makes the done() check below independent of timing.
        while (!go_on) { }
    } };
    // EXPECT goes on after a failure, so go_on is still set and the callable released; an ASSERT
    // would return with it spinning.
    EXPECT_FALSE(start.done());
    go_on = true;
    start.wait();
    EXPECT_TRUE(start.done());
}

} // namespace
} // namespace vordel::platform
