#pragma once

#include "platform/key_code.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace vordel::platform {

// Turns the bytes a terminal sends for key presses into PC key presses. Bytes
// and the passing of time come in as calls; nothing here reads a clock or a
// file, so the terminal front end owns all I/O and the tests own all timing.
//
// Every key press is reported as pc_key_code() gives it for the US key and
// modifiers the terminal meant; characters outside ASCII are reported as their
// code page 437 code with scan 0, as Alt+keypad entry gives them on the PC.
// Alt arrives as an Esc prefix, and "Esc Esc" alone is Alt+Esc. When silence
// cuts a sequence short, its bytes count as typed keys: "Esc [" is Alt+[.
// Sequences with no PC key (mouse and focus reports, paste markers, unknown
// ones) are dropped whole.
class TerminalKeyDecoder {
public:
    // A lone Esc is told apart from the start of a sequence by this much
    // silence after it.
    static constexpr int escape_timeout_ms = 50;
    // No key sequence is longer; one that runs past this is dropped whole.
    static constexpr std::size_t max_sequence_length = 32;

    void add(std::uint8_t byte);
    // Time passed with no input since the last call. Once the silence since
    // the last byte reaches escape_timeout_ms, whatever waits resolves.
    void elapse(int elapsed_ms);
    // An incomplete sequence waits for more bytes or for the timeout.
    bool pending() const;
    // The oldest decoded key press, in arrival order.
    std::optional<KeyCode> take();

private:
    void feed(std::uint8_t byte);
    void resolve_on_timeout();
    void queue(std::optional<KeyCode> key);

    std::array<std::uint8_t, max_sequence_length> sequence_ {};
    std::size_t sequence_length_ { 0 };
    // Set after an over-long sequence: its remaining parameter bytes and its
    // final byte are swallowed so that none of them reads as a key.
    bool discarding_ { false };
    int silence_ms_ { 0 };
    std::deque<KeyCode> keys_ {};
};

} // namespace vordel::platform
