#include "platform/posix/terminal_guard.h"

#include "platform/posix/fault_signals.h"
#include "platform/posix/wake_up.h"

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
        if (fd >= 0 && length > 0) {
            [[maybe_unused]] const ssize_t ignored = ::write(fd, bytes.data(), length);
        }
    }
};

// Plain static storage: the signal handlers read it.
struct GuardState {
    int modes_fd { -1 };
    termios found {};
    termios applied {};
    bool modes_changed { false };
    bool input_taken { false };
    int screen_fd { -1 };
    Sequence leave {};
    Sequence enter {};
    Sequence end_frame {};
    bool handlers_installed { false };
};
GuardState state;
volatile std::sig_atomic_t given_back_for_good = 0;
// Set once the give-back for good is complete: a signal that comes in the
// middle of it gives the terminal back in full itself.
volatile std::sig_atomic_t given_back = 0;
volatile std::sig_atomic_t continued_since_asked = 0;
volatile std::sig_atomic_t frame_unfinished = 0;

void restore()
{
    if (frame_unfinished != 0) {
        state.end_frame.write_to(state.screen_fd);
    }
    state.leave.write_to(state.screen_fd);
    if (state.modes_fd < 0) {
        return;
    }
    if (state.modes_changed) {
        tcsetattr(state.modes_fd, TCSADRAIN, &state.found);
    }
    if (state.input_taken) {
        tcflush(state.modes_fd, TCIFLUSH);
    }
}

// Every signal whose default action ends the process, but SIGKILL, which
// cannot be handled, and SIGPIPE and SIGXFSZ, which the process ignores so
// that a write that cannot be made fails instead. The crashes of the
// program itself come first; the others are sent, and the real-time
// signals, numbered at run time, follow them.
constexpr std::array crash_signals { SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS };
constexpr std::array sent_signals { SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
    SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR };

void give_back_and_reraise(int signal_number)
{
    terminal_guard::give_back();
    struct sigaction default_action { };
    sigemptyset(&default_action.sa_mask);
    default_action.sa_handler = SIG_DFL;
    sigaction(signal_number, &default_action, nullptr);
    // Blocked until this handler returns, then taken by its default action.
    std::raise(signal_number);
}

// Whether the terminal's stop signals stop the process: its group has a
// member, this process, whose parent is in another group of the same
// session, as when a job-control shell starts it. Otherwise the group may
// be orphaned (started by setsid, say), where they are discarded.
bool stopped_by_the_terminals_signals()
{
    const pid_t parent = getppid();
    return getpgid(parent) != getpgrp() && getsid(parent) == getsid(0);
}

// The stop itself is the signal's default action, taken here once the
// terminal is given back; the process resumes inside this handler. Where
// the signal would be discarded the program stops all the same, as the
// terminal is given back.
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
    std::raise(stopped_by_the_terminals_signals() ? signal_number : SIGSTOP);
    sigaction(signal_number, &handler, nullptr);
    errno = saved_errno;
}

void take_again_on_continue(int)
{
    const int saved_errno = errno;
    terminal_guard::take_again();
    continued_since_asked = 1;
    wake_up::wake();
    errno = saved_errno;
}

using Handler = void (*)(int);

void install(int signal_number, Handler handler)
{
    struct sigaction action { };
    sigemptyset(&action.sa_mask);
    action.sa_handler = handler;
    sigaction(signal_number, &action, nullptr);
}

Handler found_handler(int signal_number)
{
    struct sigaction found { };
    sigaction(signal_number, nullptr, &found);
    return found.sa_handler;
}

// A signal that was ignored when the program started stays ignored, and
// one the run time handles as its fault stays the run time's: what it does
// not take comes here. Any other handler found (a sanitizer's, say) gives
// way.
void handle_unless_ignored(int signal_number, Handler handler)
{
    if (!pass_other_faults_on(signal_number, handler) && found_handler(signal_number) != SIG_IGN) {
        install(signal_number, handler);
    }
}

// A sent signal found handled (a profiler's SIGPROF, say) or ignored does
// not end the process, and keeps what it has.
void handle_if_default(int signal_number, Handler handler)
{
    if (found_handler(signal_number) == SIG_DFL) {
        install(signal_number, handler);
    }
}

void install_signal_handlers()
{
    if (state.handlers_installed) {
        return;
    }
    state.handlers_installed = true;
    // A wait must see the continue, whenever it comes.
    wake_up::descriptor();
    for (const int signal_number : crash_signals) {
        handle_unless_ignored(signal_number, give_back_and_reraise);
    }
    for (const int signal_number : sent_signals) {
        handle_if_default(signal_number, give_back_and_reraise);
    }
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
        handle_if_default(signal_number, give_back_and_reraise);
    }
    handle_unless_ignored(SIGTSTP, give_back_and_stop);
    handle_unless_ignored(SIGCONT, take_again_on_continue);
}

} // namespace

namespace terminal_guard {

void remember(int fd)
{
    if (state.modes_fd >= 0) {
        return;
    }
    if (tcgetattr(fd, &state.found) != 0) {
        return;
    }
    state.modes_fd = fd;
    state.applied = state.found;
    install_signal_handlers();
}

bool remembered()
{
    return state.modes_fd >= 0;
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
    tcsetattr(state.modes_fd, TCSANOW, &modes);
}

void take_input()
{
    state.input_taken = state.modes_fd >= 0;
}

void show_screen_on(int fd, std::string_view leave, std::string_view enter, std::string_view end_frame)
{
    state.leave.set(leave);
    state.enter.set(enter);
    state.end_frame.set(end_frame);
    state.screen_fd = fd;
    install_signal_handlers();
}

void writing_frame(bool writing)
{
    frame_unfinished = writing ? 1 : 0;
}

void give_back()
{
    given_back_for_good = 1;
    if (given_back != 0) {
        return;
    }
    restore();
    given_back = 1;
}

void take_again()
{
    if (given_back_for_good != 0) {
        return;
    }
    if (state.modes_fd >= 0 && state.modes_changed) {
        tcsetattr(state.modes_fd, TCSANOW, &state.applied);
    }
    state.enter.write_to(state.screen_fd);
}

bool continued()
{
    const bool was = continued_since_asked != 0;
    continued_since_asked = 0;
    return was;
}

} // namespace terminal_guard

} // namespace vordel::platform
