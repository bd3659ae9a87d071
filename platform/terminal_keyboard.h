#pragma once

#include "platform/key_code.h"
#include "platform/terminal_key_decoder.h"

#include <chrono>
#include <optional>

namespace vordel::platform {

// Key presses typed on a terminal: its input switched to raw bytes (no
// line editing, no echo) and decoded into PC key presses. The terminal's
// signal keys are left to the break-check setting.
class TerminalKeyboard {
public:
    explicit TerminalKeyboard(int fd);

    // The oldest key press, waiting at most wait_ms for one to arrive.
    std::optional<KeyCode> next_key(int wait_ms);
    bool closed() const { return closed_; }
    void discard();

private:
    void take_raw_input();
    void read_input(int wait_ms);

    int fd_ { -1 };
    bool raw_ { false };
    bool closed_ { false };
    TerminalKeyDecoder decoder_;
    std::chrono::steady_clock::time_point quiet_since_ {};
};

} // namespace vordel::platform
