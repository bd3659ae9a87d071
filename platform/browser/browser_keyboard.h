#pragma once

#include "platform/keyboard_device.h"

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

private:
    // A polling loop gives the browser its turn until a key arrives, or this
    // long, so that a program which polls while it works still goes on.
    static constexpr int poll_wait_ms = 50;
};

} // namespace vordel::platform
