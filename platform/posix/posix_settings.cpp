#include "platform/posix/posix_settings.h"

#include "platform/posix/fault_signals.h"
#include "platform/posix/terminal_guard.h"

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace vordel::platform {

namespace {

struct BreakCheck {
    bool interrupt_found_recorded { false };
    struct sigaction interrupt_found { };
};

BreakCheck& break_state()
{
    static BreakCheck state;
    return state;
}

bool console_terminal_modes(termios& modes)
{
    return isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &modes) == 0;
}

// The pause lets the last keys of the run settle before it discards them.
constexpr auto pause_delay_length = std::chrono::milliseconds { 250 };

} // namespace

PosixSettings::PosixSettings()
{
    // A write past the file-size limit fails, as one to a reader that went
    // away does, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool PosixSettings::break_check()
{
    struct sigaction interrupt { };
    sigaction(SIGINT, nullptr, &interrupt);
    termios modes {};
    const bool keys_signal = !console_terminal_modes(modes) || (modes.c_lflag & ISIG) != 0;
    return keys_signal && interrupt.sa_handler != SIG_IGN;
}

void PosixSettings::set_break_check(bool on)
{
    termios modes {};
    const bool console_terminal = console_terminal_modes(modes);
    if (console_terminal) {
        // Remembered first: the handling of the interrupt found, and put
        // back at the end, is then the guard's.
        terminal_guard::remember(STDIN_FILENO);
    }
    BreakCheck& state = break_state();
    if (!on) {
        struct sigaction ignore { };
        sigemptyset(&ignore.sa_mask);
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGINT, &ignore, &state.interrupt_found);
        state.interrupt_found_recorded = true;
    } else if (state.interrupt_found_recorded) {
        sigaction(SIGINT, &state.interrupt_found, nullptr);
        state.interrupt_found_recorded = false;
    }
    if (!console_terminal) {
        return;
    }
    termios wanted = terminal_guard::applied();
    const tcflag_t found_signal_keys = terminal_guard::found().c_lflag & ISIG;
    wanted.c_lflag = (wanted.c_lflag & ~static_cast<tcflag_t>(ISIG)) | (on ? found_signal_keys : 0);
    terminal_guard::apply(wanted);
}

void PosixSettings::pause_delay()
{
    std::this_thread::sleep_for(pause_delay_length);
}

void PosixSettings::install_fault_handlers(FaultHandler handler)
{
    install_fault_signals(handler);
}

void PosixSettings::restore_fault_handlers()
{
    restore_fault_signals();
}

} // namespace vordel::platform
