#pragma once

#include "platform/key_code.h"
#include "platform/posix/terminal_key_decoder.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

namespace vordel::platform {

// Key presses typed on a terminal: its input switched to raw bytes (no
// line editing, no echo) and decoded into PC key presses. The terminal's
// signal keys (Ctrl+C, Ctrl+\, Ctrl+Z) raise their signals unless the
// break-check setting turns them into key presses.
class TerminalKeyboard {
public:
    // A wait this long ends only when something comes: input, or a wake-up
    // from a signal handler (wake_up.h).
    static constexpr int wait_without_end = -1;

    explicit TerminalKeyboard(int fd);

    // Raw input from now on; the first read takes it otherwise. What is
    // left unread when the terminal is given back is discarded then.
    void take_raw_input();
    // Whether the signal keys raise signals (true) or arrive as keys.
    void set_signal_keys(bool raise_signals);
    // The oldest key press, waiting at most wait_ms for one to arrive; a
    // wake-up ends the wait early, with none.
    std::optional<KeyCode> next_key(int wait_ms);
    // The oldest reply of the terminal to a question, waiting at most
    // wait_ms for one; key presses read meanwhile wait for next_key.
    std::optional<TerminalReply> next_reply(int wait_ms);
    // A paced drawing's wait: reads what is typed until the deadline (on
    // the steady clock), keeping the key presses for next_key; true, and
    // early, when the finishing chord comes, which nobody else sees.
    bool read_keys_until(std::uint64_t deadline_ns);
    bool closed() const { return closed_; }
    void discard();
    // Questions were just sent; the reply of kind last ends their answers,
    // which may take up to within_ms from now (TerminalKeyDecoder).
    void expect_reply(TerminalReply::Kind last, int within_ms);
    // Before the terminal is given back: waits for the reply expected
    // until it is in or its time is over, swallowing whatever comes, keys
    // too, so that none of it is left for the next reader (a shell would
    // take a late answer for a command line).
    void await_expected_reply();

private:
    void apply_modes();
    // Reads what arrives within wait_ms (never longer than what waits in
    // the decoder may take), telling the decoder how time passed.
    void read_input(int wait_ms);
    void tell_time_passed();

    int fd_ { -1 };
    bool raw_ { false };
    bool signal_keys_ { true };
    bool closed_ { false };
    TerminalKeyDecoder decoder_;
    // Key presses typed while the drawing was paced, for next_key.
    std::deque<KeyCode> typed_ahead_;
    // How far the decoder has been told of the time: whole milliseconds
    // are told, the rest carried.
    std::chrono::steady_clock::time_point told_until_ { std::chrono::steady_clock::now() };
};

} // namespace vordel::platform
