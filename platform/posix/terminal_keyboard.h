#pragma once

#include "platform/key_code.h"
#include "platform/posix/terminal_key_decoder.h"

#include <chrono>
#include <optional>

namespace vordel::platform {

// Key presses typed on a terminal: its input switched to raw bytes (no
// line editing, no echo) and decoded into PC key presses. The terminal's
// signal keys (Ctrl+C, Ctrl+\, Ctrl+Z) raise their signals unless the
// break-check setting turns them into key presses.
class TerminalKeyboard {
public:
    explicit TerminalKeyboard(int fd);

    // Raw input from now on; the first read takes it otherwise. What is
    // left unread when the terminal is given back is discarded then.
    void take_raw_input();
    // Whether the signal keys raise signals (true) or arrive as keys.
    void set_signal_keys(bool raise_signals);
    // The oldest key press, waiting at most wait_ms for one to arrive.
    std::optional<KeyCode> next_key(int wait_ms);
    // The oldest reply of the terminal to a question, waiting at most
    // wait_ms for one; key presses read meanwhile wait for next_key.
    std::optional<TerminalReply> next_reply(int wait_ms);
    bool closed() const { return closed_; }
    void discard();

private:
    void apply_modes();
    void read_input(int wait_ms);

    int fd_ { -1 };
    bool raw_ { false };
    bool signal_keys_ { true };
    bool closed_ { false };
    TerminalKeyDecoder decoder_;
    std::chrono::steady_clock::time_point quiet_since_ {};
};

} // namespace vordel::platform
