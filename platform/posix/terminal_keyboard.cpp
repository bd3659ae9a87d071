#include "platform/posix/terminal_keyboard.h"

#include "platform/posix/terminal_guard.h"

#include <array>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace vordel::platform {

TerminalKeyboard::TerminalKeyboard(int fd) : fd_ { fd } { }

void TerminalKeyboard::take_raw_input()
{
    if (raw_) {
        return;
    }
    raw_ = true;
    terminal_guard::remember(fd_);
    terminal_guard::take_input();
    apply_modes();
}

void TerminalKeyboard::set_signal_keys(bool raise_signals)
{
    signal_keys_ = raise_signals;
    if (raw_) {
        apply_modes();
    }
}

void TerminalKeyboard::apply_modes()
{
    if (!terminal_guard::remembered()) {
        return;
    }
    termios modes = terminal_guard::applied();
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    if (!signal_keys_) {
        modes.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    }
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    terminal_guard::apply(modes);
}

void TerminalKeyboard::read_input(int wait_ms)
{
    take_raw_input();
    if (closed_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    pollfd ready { fd_, POLLIN, 0 };
    const int events = ::poll(&ready, 1, wait_ms);
    if (events <= 0) {
        const auto quiet_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - quiet_since_)
                                  .count();
        if (decoder_.pending()) {
            decoder_.elapse(static_cast<int>(quiet_ms));
        }
        quiet_since_ = std::chrono::steady_clock::now();
        return;
    }
    std::array<std::uint8_t, 256> bytes {};
    const ssize_t got = ::read(fd_, bytes.data(), bytes.size());
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
        closed_ = (ready.revents & (POLLHUP | POLLERR)) != 0 || got == 0;
        return;
    }
    for (ssize_t i = 0; i < got; ++i) {
        decoder_.add(bytes[static_cast<std::size_t>(i)]);
    }
    quiet_since_ = now;
}

std::optional<KeyCode> TerminalKeyboard::next_key(int wait_ms)
{
    if (auto key = decoder_.take()) {
        return key;
    }
    read_input(wait_ms);
    return decoder_.take();
}

std::optional<TerminalReply> TerminalKeyboard::next_reply(int wait_ms)
{
    if (auto reply = decoder_.take_reply()) {
        return reply;
    }
    read_input(wait_ms);
    return decoder_.take_reply();
}

void TerminalKeyboard::discard()
{
    read_input(0);
    while (decoder_.take()) { }
}

} // namespace vordel::platform
