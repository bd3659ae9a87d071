/*
 * Switches a terminal's input to raw bytes and turns what arrives into key presses and replies, by
 * feeding a decoder both the bytes and the time that passes between them. Reads go through
 * read_input, which sleeps in poll on the terminal and a wake-up descriptor. Keys set aside during
 * a paced wait sit in typed_ahead_ and are older than those still in the decoder, so next_key
 * serves them first.
 */
#include "platform/posix/terminal_keyboard.h"

#include "platform/finish_chord.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/wake_up.h"
#include "platform/steady_clock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace vordel::platform {

namespace {

using Clock = std::chrono::steady_clock;

// More than any wait the decoder counts, and within an int.
constexpr std::chrono::milliseconds::rep longest_told_ms = 1'000'000;

} // namespace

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

// Before raw input is taken the choice is only stored; take_raw_input applies it later.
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
    // With ICRNL off, Enter stays 0x0D, which the decoder's tables keep apart from 0x0A,
    // Ctrl+Enter.
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    // With both at zero, read returns at once, so the waiting is left to poll.
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    terminal_guard::apply(modes);
}

void TerminalKeyboard::tell_time_passed()
{
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - told_until_);
    // Advancing by whole milliseconds keeps the fraction: after 2.7 ms, 2 are told and 0.7 counts
    // towards the next call.
    told_until_ += passed;
    decoder_.elapse(
        static_cast<int>(std::min<std::chrono::milliseconds::rep>(passed.count(), longest_told_ms)));
}

void TerminalKeyboard::read_input(int wait_ms)
{
    take_raw_input();
    if (closed_) {
        return;
    }
    tell_time_passed();
    // A pending Esc needing 50 ms cuts an endless wait to 50, so callers can get nothing back
    // before their own wait is over.
    if (const auto needed_ms = decoder_.silence_needed_ms();
        needed_ms && (wait_ms < 0 || *needed_ms < wait_ms)) {
        wait_ms = *needed_ms;
    }
    std::array<pollfd, 2> ready { { { fd_, POLLIN, 0 }, { wake_up::descriptor(), POLLIN, 0 } } };
    const int events = ::poll(ready.data(), ready[1].fd >= 0 ? 2 : 1, wait_ms);
    // Bytes that arrive after a silence come after it: what the silence
    // resolved goes first.
    tell_time_passed();
    if (ready[1].revents != 0) {
        wake_up::drain();
    }
    if (events <= 0 || ready[0].revents == 0) {
        return;
    }
    std::array<std::uint8_t, 256> bytes {};
    const ssize_t got = ::read(fd_, bytes.data(), bytes.size());
    // EINTR and EAGAIN pass through to the loop below, which then adds no bytes.
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
        closed_ = (ready[0].revents & (POLLHUP | POLLERR)) != 0 || got == 0;
        return;
    }
    for (ssize_t i = 0; i < got; ++i) {
        decoder_.add(bytes[static_cast<std::size_t>(i)]);
    }
}

std::optional<KeyCode> TerminalKeyboard::next_key(int wait_ms)
{
    if (!typed_ahead_.empty()) {
        const KeyCode key = typed_ahead_.front();
        typed_ahead_.pop_front();
        return key;
    }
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

bool TerminalKeyboard::read_keys_until(std::uint64_t deadline_ns)
{
    for (;;) {
        while (const auto key = decoder_.take()) {
            if (*key == finish_chord) {
                return true;
            }
            typed_ahead_.push_back(*key);
        }
        const std::uint64_t now = steady_now_ns();
        if (closed_ || now >= deadline_ns) {
            return false;
        }
        constexpr std::uint64_t ns_per_ms = 1'000'000;
        // Rounded up, so 0.3 ms left waits 1 ms rather than polling repeatedly with no wait.
        read_input(static_cast<int>((deadline_ns - now + ns_per_ms - 1) / ns_per_ms));
    }
}

void TerminalKeyboard::discard()
{
    typed_ahead_.clear();
    read_input(0);
    while (decoder_.take()) { }
}

void TerminalKeyboard::expect_reply(TerminalReply::Kind last, int within_ms)
{
    // Time already gone must be told first, or it would later count against within_ms.
    tell_time_passed();
    decoder_.expect_reply(last, within_ms);
}

void TerminalKeyboard::await_expected_reply()
{
    // One read can end early on a key or wake-up, hence the loop.
    while (!closed_ && raw_ && decoder_.reply_expected_ms() > 0) {
        read_input(decoder_.reply_expected_ms());
    }
    while (decoder_.take()) { }
}

} // namespace vordel::platform
