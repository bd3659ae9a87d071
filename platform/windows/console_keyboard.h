#pragma once

#include "platform/keyboard_device.h"

#include <deque>

namespace vordel::platform {

// Key presses from the console, when standard input is one; none
// otherwise (the keyboard is closed). The console's key events carry the
// PC's scan codes, read through the same table as a window's.
class WindowsConsoleKeyboard final : public KeyboardDevice {
public:
    WindowsConsoleKeyboard();

    std::optional<KeyCode> next_key() override;
    bool keyboard_closed() override;
    void discard_keys() override;
    std::optional<KeyCode> wait_key() override;

private:
    // Reads the console's waiting events, waiting at most wait_ms for one.
    void read_events(unsigned long wait_ms);

    bool closed_ { true };
    std::deque<KeyCode> keys_;
};

} // namespace vordel::platform
