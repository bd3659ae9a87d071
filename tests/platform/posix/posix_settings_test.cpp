/*
 * Checks what PosixSettings does to signals, with the settings made in a child process because
 * file size limits and fatal signals would otherwise strike the test program itself. The child's
 * exit status or the signal that ended it carries the result, and the parent waits for that before
 * it looks at the terminal.
 */
#include "platform/posix/posix_settings.h"
#include "platform/posix/terminal_guard.h"
#include "support/pseudo_terminal.h"

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace vordel::platform {
namespace {

using testing::PseudoTerminal;
using testing::same_modes;
using testing::start_child;

TEST(PosixSettings, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    const pid_t child = start_child([] {
        const PosixSettings settings;
        // With a limit of zero the first byte is already too many. SIGXFSZ would end the child by
        // default, so exit status 0 needs the write to return with EFBIG.
        const rlimit nothing_more {};
        setrlimit(RLIMIT_FSIZE, &nothing_more);
        std::FILE* file = std::tmpfile();
        if (file == nullptr) {
            return 1;
        }
        const char byte = 'x';
        return ::write(fileno(file), &byte, 1) < 0 && errno == EFBIG ? 0 : 2;
    });
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PosixSettings, OnceBreakCheckingIsBackAnInterruptStillGivesTheTerminalBack)
{
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.opened());
    const termios found = terminal.modes();
    const pid_t child = start_child([&] {
        dup2(terminal.side(), STDIN_FILENO);
        PosixSettings settings;
        settings.set_break_check(false);
        terminal_guard::show_screen_on(terminal.side(), "<leave>", "<enter>");
        // From here SIGINT ends the process again, but the screen taken in between must still be
        // left first.
        settings.set_break_check(true);
        std::raise(SIGINT);
        return 0;
    });
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_EQ(terminal.shown(), "<leave>");
    EXPECT_TRUE(same_modes(terminal.modes(), found));
}

} // namespace
} // namespace vordel::platform
