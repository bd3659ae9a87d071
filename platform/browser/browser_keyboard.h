#pragma once

#include "platform/keyboard_device.h"

#include <deque>

namespace vordel::platform {

// Key presses from the page, kept by its script in the order they arrived
// and turned into the PC keyboard's codes as the program takes them. The
// page's keyboard never closes: closing the tab ends everything at once.
class BrowserKeyboard final : public KeyboardDevice {
public:
    std::optional<KeyCode> next_key() override;
    bool keyboard_closed() override { return false; }
    void discard_keys() override;
    std::optional<KeyCode> wait_key() override;
    // Gives the browser its turn (it draws the canvas on its frames) until
    // the deadline; the finishing chord or the page's finish button ends
    // the wait and the pacing, and the other keys wait for the program.
    PaceWait idle_until(std::uint64_t deadline_ns) override;

private:
    // A polling loop gives the browser its turn until a key arrives, or this
    // long, so that a program which polls while it works still goes on.
    static constexpr int poll_wait_ms = 50;

    std::optional<KeyCode> take_typed_key();

    // Keys taken from the page while a paced drawing waited, oldest first:
    // the chord had to be looked for among them.
    std::deque<KeyCode> typed_ahead_ {};
};

} // namespace vordel::platform
