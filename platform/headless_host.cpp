#include "platform/headless_host.h"

#include "platform/terminal_guard.h"

#include <cstdlib>
#include <unistd.h>

namespace vordel::platform {

namespace {

// How long "is a key waiting" may block when none is: short enough to
// answer at once for a person, long enough to keep a polling loop idle.
constexpr int key_poll_wait_ms = 5;

} // namespace

HeadlessHost::HeadlessHost(DisplayInfo found) : found_ { found }
{
    if (streams_.is_console(Stream::input)) {
        keyboard_ = std::make_unique<TerminalKeyboard>(STDIN_FILENO);
    }
}

DisplayInfo HeadlessHost::display_found()
{
    return found_;
}

std::optional<KeyCode> HeadlessHost::next_key()
{
    return keyboard_ ? keyboard_->next_key(key_poll_wait_ms) : std::nullopt;
}

bool HeadlessHost::keyboard_closed()
{
    return !keyboard_ || keyboard_->closed();
}

void HeadlessHost::discard_keys()
{
    if (keyboard_) {
        keyboard_->discard();
    }
}

std::optional<KeyCode> HeadlessHost::wait_key()
{
    while (keyboard_ && !keyboard_->closed()) {
        if (auto key = keyboard_->next_key(key_poll_wait_ms * 20)) {
            return key;
        }
    }
    return std::nullopt;
}

void HeadlessHost::process_exit(std::uint8_t status)
{
    terminal_guard::give_back();
    std::exit(status);
}

} // namespace vordel::platform
