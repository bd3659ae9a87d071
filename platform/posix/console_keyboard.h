#pragma once

#include "platform/keyboard_device.h"
#include "platform/posix/terminal_keyboard.h"

#include <functional>
#include <memory>

namespace vordel::platform {

// Key presses from the console terminal, when standard input is one; none
// otherwise (the keyboard is closed). A host that must follow its terminal
// while the program waits (a resize) is called before every wait, and wakes
// the wait from its signal handler (wake_up.h).
class ConsoleKeyboard final : public KeyboardDevice {
public:
    using BeforeWait = std::function<void()>;

    explicit ConsoleKeyboard(BeforeWait before_wait = {});

    std::optional<KeyCode> next_key() override;
    bool keyboard_closed() override;
    void discard_keys() override;
    std::optional<KeyCode> wait_key() override;
    PaceWait idle_until(std::uint64_t deadline_ns) override;

    // The terminal's own keyboard; none unless standard input is a terminal.
    TerminalKeyboard* terminal() { return terminal_.get(); }

private:
    void before_wait() const
    {
        if (before_wait_) {
            before_wait_();
        }
    }

    std::unique_ptr<TerminalKeyboard> terminal_;
    BeforeWait before_wait_;
};

// Standard input, when it is a terminal whose keys nobody reads because
// they come from elsewhere (a window): taken as the terminal host takes it,
// without echo, line editing or signal keys, and left unread, so that
// nothing typed there shows or signals meanwhile; all of it is discarded
// when the terminal is given back, before the shell could read it.
void take_unread_console_input();

} // namespace vordel::platform
