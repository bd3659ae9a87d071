#include "platform/posix/terminal_guard.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace vordel::platform {

namespace {

struct Sequence {
    std::array<char, 64> bytes {};
    std::size_t length { 0 };

    void set(std::string_view text)
    {
        length = std::min(text.size(), bytes.size() - 1);
        std::copy_n(text.begin(), length, bytes.begin());
    }
    void write_to(int fd) const
    {
        if (length > 0) {
            [[maybe_unused]] const ssize_t ignored = ::write(fd, bytes.data(), length);
        }
    }
};

// Plain static storage: the signal handlers read it.
struct GuardState {
    int fd { -1 };
    termios found {};
    termios applied {};
    bool modes_changed { false };
    bool given_back_for_good { false };
    Sequence leave {};
    Sequence enter {};
};
GuardState state;
volatile std::sig_atomic_t continued_since_asked = 0;

void restore()
{
    if (state.fd < 0) {
        return;
    }
    state.leave.write_to(state.fd);
    if (state.modes_changed) {
        tcsetattr(state.fd, TCSADRAIN, &state.found);
    }
}

constexpr std::array fatal_signals { SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL,
    SIGABRT, SIGTRAP, SIGSYS };

void give_back_and_reraise(int signal_number)
{
    terminal_guard::give_back();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// The stop itself is the signal's default action, taken here once the
// terminal is given back; the process resumes inside this handler.
void give_back_and_stop(int signal_number)
{
    const int saved_errno = errno;
    restore();
    struct sigaction stop { };
    struct sigaction handler { };
    sigemptyset(&stop.sa_mask);
    stop.sa_handler = SIG_DFL;
    sigaction(signal_number, &stop, &handler);
    sigset_t just_this {};
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    std::raise(signal_number);
    sigaction(signal_number, &handler, nullptr);
    errno = saved_errno;
}

void take_again_on_continue(int)
{
    const int saved_errno = errno;
    terminal_guard::take_again();
    continued_since_asked = 1;
    errno = saved_errno;
}

// A signal that was ignored when the program started stays ignored.
void handle_unless_ignored(int signal_number, void (*handler)(int))
{
    struct sigaction previous { };
    sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action { };
    sigemptyset(&action.sa_mask);
    action.sa_handler = handler;
    sigaction(signal_number, &action, nullptr);
}

void install_signal_handlers()
{
    for (const int signal_number : fatal_signals) {
        handle_unless_ignored(signal_number, give_back_and_reraise);
    }
    handle_unless_ignored(SIGTSTP, give_back_and_stop);
    handle_unless_ignored(SIGCONT, take_again_on_continue);
}

} // namespace

namespace terminal_guard {

void remember(int fd)
{
    if (state.fd >= 0) {
        return;
    }
    if (tcgetattr(fd, &state.found) != 0) {
        return;
    }
    state.fd = fd;
    state.applied = state.found;
    install_signal_handlers();
}

bool remembered()
{
    return state.fd >= 0;
}

const termios& found()
{
    return state.found;
}

const termios& applied()
{
    return state.applied;
}

void apply(const termios& modes)
{
    state.applied = modes;
    state.modes_changed = true;
    tcsetattr(state.fd, TCSANOW, &modes);
}

void set_leave_sequence(std::string_view bytes)
{
    state.leave.set(bytes);
}

void set_enter_sequence(std::string_view bytes)
{
    state.enter.set(bytes);
}

void give_back()
{
    state.given_back_for_good = true;
    restore();
}

void take_again()
{
    if (state.fd < 0 || state.given_back_for_good) {
        return;
    }
    if (state.modes_changed) {
        tcsetattr(state.fd, TCSANOW, &state.applied);
    }
    state.enter.write_to(state.fd);
}

bool continued()
{
    const bool was = continued_since_asked != 0;
    continued_since_asked = 0;
    return was;
}

} // namespace terminal_guard

} // namespace vordel::platform
