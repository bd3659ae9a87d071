#include "platform/posix/console_keyboard.h"

#include <unistd.h>

namespace vordel::platform {

ConsoleKeyboard::ConsoleKeyboard(BeforeWait before_wait) : before_wait_ { std::move(before_wait) }
{
    if (isatty(STDIN_FILENO) == 1) {
        terminal_ = std::make_unique<TerminalKeyboard>(STDIN_FILENO);
    }
}

// The program polls only to wait for a key, so a poll that finds none
// sleeps until one comes or the host is woken (a resize, a continue), and
// the next poll is answered at once: no timer wakes the process.
std::optional<KeyCode> ConsoleKeyboard::next_key()
{
    before_wait();
    return terminal_ ? terminal_->next_key(TerminalKeyboard::wait_without_end) : std::nullopt;
}

bool ConsoleKeyboard::keyboard_closed()
{
    return !terminal_ || terminal_->closed();
}

void ConsoleKeyboard::discard_keys()
{
    if (terminal_) {
        terminal_->discard();
    }
}

std::optional<KeyCode> ConsoleKeyboard::wait_key()
{
    while (terminal_ && !terminal_->closed()) {
        before_wait();
        if (auto key = terminal_->next_key(TerminalKeyboard::wait_without_end)) {
            return key;
        }
    }
    return std::nullopt;
}

PaceWait ConsoleKeyboard::idle_until(std::uint64_t deadline_ns)
{
    if (!terminal_ || terminal_->closed()) {
        return KeyboardDevice::idle_until(deadline_ns);
    }
    before_wait();
    return terminal_->read_keys_until(deadline_ns) ? PaceWait::finish : PaceWait::deadline;
}

void take_unread_console_input()
{
    if (isatty(STDIN_FILENO) != 1) {
        return;
    }
    TerminalKeyboard input { STDIN_FILENO };
    input.set_signal_keys(false);
    input.take_raw_input();
}

} // namespace vordel::platform
