#include "platform/posix/console_keyboard.h"

#include <unistd.h>

namespace vordel::platform {

namespace {

// How long "is a key waiting" may block when none is: short enough to
// answer at once for a person, long enough to keep a polling loop idle.
constexpr int key_poll_wait_ms = 5;
// A wait for a key wakes this often, for the host to follow its terminal.
constexpr int key_wait_slice_ms = 100;

} // namespace

ConsoleKeyboard::ConsoleKeyboard(BeforeWait before_wait) : before_wait_ { std::move(before_wait) }
{
    if (isatty(STDIN_FILENO) == 1) {
        terminal_ = std::make_unique<TerminalKeyboard>(STDIN_FILENO);
    }
}

std::optional<KeyCode> ConsoleKeyboard::next_key()
{
    before_wait();
    return terminal_ ? terminal_->next_key(key_poll_wait_ms) : std::nullopt;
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
        if (auto key = terminal_->next_key(key_wait_slice_ms)) {
            return key;
        }
    }
    return std::nullopt;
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
