/*
 * Keeps one terminal's original modes so that they can be given back, on request or when a fatal
 * signal arrives. remember comes first: it saves the modes and installs the handlers. apply and
 * set_leave_sequence then record what give_back has to undo and send, and take_again returns to
 * the last applied modes. All of them share one static state, in which a negative descriptor means
 * that no terminal is remembered.
 */
#include "platform/terminal_guard.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace vordel::platform {

namespace {

// Plain static storage: the signal handlers read it.
struct GuardState {
    int fd { -1 };
    termios found {};
    termios applied {};
    bool modes_changed { false };
    std::array<char, 64> leave {};
    std::size_t leave_length { 0 };
};
GuardState state;

constexpr std::array fatal_signals { SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS,
                                     SIGFPE,  SIGILL, SIGABRT, SIGTRAP };

void give_back_and_reraise(int signal_number) {
    terminal_guard::give_back();
    // The default action comes back before the signal is raised again, so the process still ends
    // by that signal. The signal is blocked while its handler runs, so the raised one takes effect
    // once the handler returns.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void install_signal_handlers() {
    for (const int signal_number : fatal_signals) {
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_handler = give_back_and_reraise;
        // Keep a signal that was ignored when the program started ignored.
        struct sigaction previous {};
        sigaction(signal_number, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) {
            sigaction(signal_number, &action, nullptr);
        }
    }
}

} // namespace

namespace terminal_guard {

void remember(int fd) {
    if (state.fd >= 0) {
        return;
    }
    if (tcgetattr(fd, &state.found) != 0) {
        return;
    }
    // Set only once the modes have been read, so a failed call leaves nothing remembered and a
    // later one can try again.
    state.fd = fd;
    state.applied = state.found;
    install_signal_handlers();
}

bool remembered() {
    return state.fd >= 0;
}

const termios& found() {
    return state.found;
}

const termios& applied() { return state.applied; }

void apply(const termios& modes) {
    state.applied = modes;
    state.modes_changed = true;
    tcsetattr(state.fd, TCSANOW, &modes);
}

void set_leave_sequence(std::string_view bytes) {
    // At most 63 bytes are kept; the rest of a longer sequence is dropped.
    state.leave_length = std::min(bytes.size(), state.leave.size() - 1);
    std::memcpy(state.leave.data(), bytes.data(), state.leave_length);
}

void give_back() {
    if (state.fd < 0) {
        return;
    }
    if (state.leave_length > 0) {
        [[maybe_unused]] const ssize_t ignored =
            ::write(state.fd, state.leave.data(), state.leave_length);
    }
    if (state.modes_changed) {
        // TCSADRAIN lets the leave sequence written above go out before the modes change.
        // modes_changed stays set, so that take_again still knows there are modes to apply.
        tcsetattr(state.fd, TCSADRAIN, &state.found);
    }
}

void take_again() {
    if (state.fd >= 0 && state.modes_changed) {
        tcsetattr(state.fd, TCSANOW, &state.applied);
    }
}

} // namespace terminal_guard

} // namespace vordel::platform
