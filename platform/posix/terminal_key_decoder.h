#pragma once

#include "platform/key_code.h"
#include "platform/posix/terminal_sequence_meaning.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace vordel::platform {

// Turns the bytes a terminal sends for key presses into PC key presses. Bytes
// and the passing of time come in as calls; nothing here reads a clock or a
// file, so the terminal front end owns all I/O and the tests own all timing.
// Here is the grammar of the sequences, where one ends and how silence cuts
// it; what a whole one means is terminal_sequence_meaning.h's.
//
// Every key press is reported as pc_key_code() gives it for the US key and
// modifiers the terminal meant; characters outside ASCII are reported as their
// code page 437 code with scan 0, as Alt+keypad entry gives them on the PC.
// Alt arrives as an Esc prefix, and "Esc Esc" alone is Alt+Esc. When silence
// cuts a sequence short, its bytes count as typed keys: "Esc [" is Alt+[.
// Sequences with no PC key (mouse and focus reports, paste markers, unknown
// ones) are dropped whole.
//
// A terminal's replies (device attributes "CSI ? ... c", sizes "CSI ... t",
// graphics answers "APC ... ST") are handed out by take_reply, never as keys,
// whenever they arrive, so that one coming late is swallowed all the same.
// One longer than max_reply_length is dropped with the rest of it, as is one
// cut by silence; a lone "Esc _" followed by silence is still Alt+_.
//
// While a reply is expected (a question was just sent, and its last answer
// has not come), a reply already begun ("CSI ?", or an APC string past its
// first byte) is not cut by silence: a terminal over a slow link may pause
// inside one, and its tail must not be read as keys. It waits for its end
// until the reply expected is in or its time is over.
class TerminalKeyDecoder {
public:
    // A lone Esc is told apart from the start of a sequence by this much
    // silence after it.
    static constexpr int escape_timeout_ms = 50;
    // No key sequence is longer; one that runs past this is dropped whole.
    static constexpr std::size_t max_sequence_length = 32;
    // No believable reply is longer; one that runs past this is dropped.
    static constexpr std::size_t max_reply_length = 4096;
    // Replies nobody takes are not kept without end.
    static constexpr std::size_t max_replies_kept = 8;

    void add(std::uint8_t byte);
    // Time passed with no input since the last call. Once the silence since
    // the last byte reaches escape_timeout_ms, whatever waits resolves.
    void elapse(int elapsed_ms);
    // An incomplete sequence waits for more bytes or for the timeout.
    bool pending() const;
    // How much more silence resolves what is pending; none when nothing is.
    std::optional<int> silence_needed_ms() const;
    // Questions were just sent; the reply of kind last is the end of their
    // answers, which may take up to within_ms from now.
    void expect_reply(TerminalReply::Kind last, int within_ms);
    // How much longer the reply expected may take; 0 once it is in or its
    // time is over.
    int reply_expected_ms() const { return reply_expected_ms_; }
    // The oldest decoded key press, in arrival order.
    std::optional<KeyCode> take();
    // The oldest reply of the terminal, in arrival order.
    std::optional<TerminalReply> take_reply();

private:
    // What a reply being received is, once its start has been seen.
    enum class ReplyState : std::uint8_t {
        none = 0,
        private_csi = 1, // after "CSI ?"
        string_start = 2, // after "Esc _": Alt+_ unless more follows at once
        string = 3, // an APC string, up to ST or BEL
        string_escape = 4, // an Esc inside it: ST if a backslash follows
    };

    void feed(std::uint8_t byte);
    // True when the byte went to a reply.
    bool feed_reply(std::uint8_t byte);
    bool starts_reply(std::uint8_t byte);
    void end_reply(std::optional<TerminalReply> reply);
    // A reply begun while one is expected waits for its end.
    bool holds_reply() const;
    void queue_reply(std::optional<TerminalReply> reply);
    void resolve_on_timeout();
    // Resolves what has waited its silence, unless an answer holds it.
    void settle();
    void queue(std::optional<KeyCode> key);

    std::array<std::uint8_t, max_sequence_length> sequence_ {};
    std::size_t sequence_length_ { 0 };
    // Set after an over-long sequence: its remaining parameter bytes and its
    // final byte are swallowed so that none of them reads as a key.
    bool discarding_ { false };
    int silence_ms_ { 0 };
    std::deque<KeyCode> keys_ {};
    ReplyState reply_state_ { ReplyState::none };
    std::string reply_ {}; // the reply's bytes after its introducer
    bool dropping_reply_ { false }; // an over-long one: its rest is swallowed
    std::deque<TerminalReply> replies_ {};
    TerminalReply::Kind last_expected_ { TerminalReply::Kind::device_attributes };
    int reply_expected_ms_ { 0 };
};

} // namespace vordel::platform
