#include "platform/posix/terminal_key_decoder.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace vordel::platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t escape = 0x1B;
constexpr std::uint8_t first_non_ascii = 0x80;

// An Esc before a key is Alt.
constexpr Modifiers alt_held { .alt = true };

enum class Status : std::uint8_t {
    incomplete,
    complete,
    // The bytes before the last one are finished; the last one starts afresh.
    ended_before_last,
};

struct Step {
    Status status { Status::incomplete };
    std::optional<KeyCode> key {};
    std::optional<TerminalReply> reply {};
};

// The lead bytes of well-formed UTF-8, with the range their second byte must
// fall in to rule out overlong forms, surrogates and code points past U+10FFFF.
struct Utf8Lead {
    std::uint8_t first { 0 };
    std::uint8_t last { 0 };
    std::size_t length { 0 };
    std::uint8_t second_low { 0 };
    std::uint8_t second_high { 0 };
};

constexpr std::uint8_t continuation_low = 0x80;
constexpr std::uint8_t continuation_high = 0xBF;

constexpr std::array<Utf8Lead, 8> utf8_leads { {
    { 0xC2, 0xDF, 2, continuation_low, continuation_high },
    { 0xE0, 0xE0, 3, 0xA0, continuation_high },
    { 0xE1, 0xEC, 3, continuation_low, continuation_high },
    { 0xED, 0xED, 3, continuation_low, 0x9F },
    { 0xEE, 0xEF, 3, continuation_low, continuation_high },
    { 0xF0, 0xF0, 4, 0x90, continuation_high },
    { 0xF1, 0xF3, 4, continuation_low, continuation_high },
    { 0xF4, 0xF4, 4, continuation_low, 0x8F },
} };

Step parse_utf8(Bytes bytes)
{
    const auto lead = std::find_if(utf8_leads.begin(), utf8_leads.end(),
        [&](const Utf8Lead& l) { return bytes[0] >= l.first && bytes[0] <= l.last; });
    if (lead == utf8_leads.end()) {
        return { .status = Status::complete };
    }
    char32_t character = bytes[0] & (0x7F >> lead->length);
    for (std::size_t index = 1; index < bytes.size(); ++index) {
        const bool second = index == 1;
        const std::uint8_t low = second ? lead->second_low : continuation_low;
        const std::uint8_t high = second ? lead->second_high : continuation_high;
        if (bytes[index] < low || bytes[index] > high) {
            return { .status = Status::ended_before_last };
        }
        character = (character << 6) | (bytes[index] & 0x3F);
    }
    if (bytes.size() < lead->length) {
        return { .status = Status::incomplete };
    }
    return { .status = Status::complete, .key = character_key(character) };
}

// An X10 mouse report is "CSI M" and three raw bytes.
constexpr std::size_t mouse_report_bytes = 3;

constexpr bool is_final_byte(std::uint8_t byte)
{
    return byte >= 0x40 && byte <= 0x7E;
}
constexpr bool is_sequence_byte(std::uint8_t byte)
{
    return byte >= 0x20 && byte <= 0x7E;
}

// A control sequence after its Esc: '[' or 'O', then parameter and
// intermediate bytes, then a final byte. Any other byte breaks it off.
Step parse_sequence(Bytes sequence, Modifiers prefix)
{
    const auto introducer = static_cast<Introducer>(sequence[0]);
    const Bytes body = sequence.subspan(1);
    if (body.empty()) {
        return {};
    }
    if (introducer == Introducer::csi && body[0] == '[') {
        if (body.size() < 2) {
            return {};
        }
        const std::uint8_t letter = body[1];
        if (!is_sequence_byte(letter)) {
            return { .status = Status::ended_before_last };
        }
        return { .status = Status::complete, .key = console_function_key(letter, prefix) };
    }
    if (introducer == Introducer::csi && body[0] == 'M') {
        const bool whole = body.size() == 1 + mouse_report_bytes;
        return { .status = whole ? Status::complete : Status::incomplete };
    }
    for (std::size_t index = 0; index < body.size(); ++index) {
        if (is_final_byte(body[index])) {
            const SequenceMeaning meaning
                = control_sequence_meaning(introducer, body.first(index), body[index], prefix);
            return { .status = Status::complete, .key = meaning.key, .reply = meaning.reply };
        }
        if (!is_sequence_byte(body[index])) {
            return { .status = Status::ended_before_last };
        }
    }
    return {};
}

bool starts_sequence(std::uint8_t byte)
{
    return byte == static_cast<std::uint8_t>(Introducer::csi)
        || byte == static_cast<std::uint8_t>(Introducer::ss3);
}

// Esc Esc is Alt+Esc, unless a sequence follows: then the first Esc is the
// Alt prefix that some terminals put before a whole sequence.
Step parse_after_two_escapes(Bytes rest)
{
    if (rest.empty()) {
        return {};
    }
    if (starts_sequence(rest[0])) {
        return parse_sequence(rest, alt_held);
    }
    return { .status = Status::ended_before_last, .key = ascii_key(escape, alt_held) };
}

Step parse_after_escape(Bytes rest)
{
    if (rest.empty()) {
        return {};
    }
    if (starts_sequence(rest[0])) {
        return parse_sequence(rest, {});
    }
    if (rest[0] == escape) {
        return parse_after_two_escapes(rest.subspan(1));
    }
    if (rest[0] < first_non_ascii) {
        return { .status = Status::complete, .key = ascii_key(rest[0], alt_held) };
    }
    // Alt has no PC code with a character that no US key makes; the
    // character's own bytes are taken along and dropped with it.
    Step step = parse_utf8(rest);
    step.key.reset();
    return step;
}

// Reads the bytes received so far; all but the last were incomplete before.
Step parse(Bytes bytes)
{
    if (bytes[0] >= first_non_ascii) {
        return parse_utf8(bytes);
    }
    if (bytes[0] != escape) {
        return { .status = Status::complete, .key = ascii_key(bytes[0], {}) };
    }
    return parse_after_escape(bytes.subspan(1));
}

} // namespace

void TerminalKeyDecoder::add(std::uint8_t byte)
{
    silence_ms_ = 0;
    feed(byte);
}

constexpr std::uint8_t bell = 0x07;
constexpr std::uint8_t string_terminator_final = '\\';
constexpr std::uint8_t private_marker = '?';
constexpr std::uint8_t application_program_command = '_';

bool TerminalKeyDecoder::starts_reply(std::uint8_t byte)
{
    const Bytes received { sequence_.data(), sequence_length_ };
    const bool private_csi = received.size() == 2 && received[0] == escape
        && received[1] == static_cast<std::uint8_t>(Introducer::csi) && byte == private_marker;
    const bool string = received.size() == 1 && received[0] == escape && byte == application_program_command;
    if (!private_csi && !string) {
        return false;
    }
    sequence_length_ = 0;
    reply_.clear();
    dropping_reply_ = false;
    reply_state_ = private_csi ? ReplyState::private_csi : ReplyState::string_start;
    return true;
}

void TerminalKeyDecoder::end_reply(std::optional<TerminalReply> reply)
{
    if (!dropping_reply_) {
        queue_reply(reply);
    }
    reply_state_ = ReplyState::none;
    dropping_reply_ = false;
    reply_.clear();
}

bool TerminalKeyDecoder::feed_reply(std::uint8_t byte)
{
    switch (reply_state_) {
    case ReplyState::none:
        return false;
    case ReplyState::private_csi:
        if (is_final_byte(byte)) {
            end_reply(private_sequence_reply(reply_, byte));
            return true;
        }
        if (!is_sequence_byte(byte)) {
            end_reply(std::nullopt);
            return false;
        }
        break;
    case ReplyState::string_start:
    case ReplyState::string:
        reply_state_ = ReplyState::string;
        if (byte == bell) {
            end_reply(string_reply(reply_));
            return true;
        }
        if (byte == escape) {
            reply_state_ = ReplyState::string_escape;
            return true;
        }
        break;
    case ReplyState::string_escape:
        if (byte == string_terminator_final) {
            end_reply(string_reply(reply_));
            return true;
        }
        // A string broken off by another sequence: that one starts afresh.
        end_reply(std::nullopt);
        feed(escape);
        return false;
    }
    if (!dropping_reply_) {
        reply_.push_back(static_cast<char>(byte));
        if (reply_.size() > max_reply_length) {
            dropping_reply_ = true;
            reply_.clear();
        }
    }
    return true;
}

void TerminalKeyDecoder::feed(std::uint8_t byte)
{
    if (feed_reply(byte) || starts_reply(byte)) {
        return;
    }
    if (discarding_) {
        if (is_sequence_byte(byte) && !is_final_byte(byte)) {
            return;
        }
        discarding_ = false;
        if (is_final_byte(byte)) {
            return;
        }
    }
    sequence_[sequence_length_++] = byte;
    const Step step = parse({ sequence_.data(), sequence_length_ });
    if (step.status == Status::incomplete) {
        if (sequence_length_ == max_sequence_length) {
            sequence_length_ = 0;
            discarding_ = true;
        }
        return;
    }
    sequence_length_ = 0;
    queue(step.key);
    queue_reply(step.reply);
    if (step.status == Status::ended_before_last) {
        feed(byte);
    }
}

// Silence after an incomplete sequence means a person typed it: "Esc" alone
// is Esc, and "Esc x ..." is Alt+x followed by the rest as typed keys (so
// "Esc [" is Alt+[). An unfinished character or over-long sequence is dropped.
//
// A reply cut short by silence is dropped; "Esc _" alone is Alt+_.
void TerminalKeyDecoder::resolve_on_timeout()
{
    if (reply_state_ != ReplyState::none) {
        if (reply_state_ == ReplyState::string_start) {
            queue(ascii_key(application_program_command, alt_held));
        }
        dropping_reply_ = true;
        end_reply(std::nullopt);
        return;
    }
    const std::array<std::uint8_t, max_sequence_length> received = sequence_;
    const std::size_t length = sequence_length_;
    sequence_length_ = 0;
    discarding_ = false;
    if (length == 0 || received[0] != escape) {
        return;
    }
    if (length == 1) {
        queue(ascii_key(escape, {}));
        return;
    }
    if (received[1] >= first_non_ascii) {
        return;
    }
    queue(ascii_key(received[1], alt_held));
    for (std::size_t index = 2; index < length; ++index) {
        feed(received[index]);
    }
}

void TerminalKeyDecoder::elapse(int elapsed_ms)
{
    if (elapsed_ms > 0) {
        reply_expected_ms_ = elapsed_ms >= reply_expected_ms_ ? 0 : reply_expected_ms_ - elapsed_ms;
        silence_ms_
            = elapsed_ms >= escape_timeout_ms - silence_ms_ ? escape_timeout_ms : silence_ms_ + elapsed_ms;
    }
    settle();
}

void TerminalKeyDecoder::expect_reply(TerminalReply::Kind last, int within_ms)
{
    last_expected_ = last;
    reply_expected_ms_ = std::max(0, within_ms);
    // A head held for an answer whose time is now over may have waited its
    // silence already.
    settle();
}

void TerminalKeyDecoder::settle()
{
    while (silence_ms_ >= escape_timeout_ms && pending() && !holds_reply()) {
        resolve_on_timeout();
    }
}

bool TerminalKeyDecoder::holds_reply() const
{
    return reply_expected_ms_ > 0 && reply_state_ != ReplyState::none
        && reply_state_ != ReplyState::string_start;
}

std::optional<int> TerminalKeyDecoder::silence_needed_ms() const
{
    if (!pending()) {
        return std::nullopt;
    }
    const int escape_left = escape_timeout_ms - silence_ms_;
    return holds_reply() ? std::max(escape_left, reply_expected_ms_) : escape_left;
}

void TerminalKeyDecoder::queue(std::optional<KeyCode> key)
{
    if (key) {
        keys_.push_back(*key);
    }
}

void TerminalKeyDecoder::queue_reply(std::optional<TerminalReply> reply)
{
    if (!reply) {
        return;
    }
    if (reply->kind == last_expected_) {
        reply_expected_ms_ = 0;
    }
    if (replies_.size() == max_replies_kept) {
        replies_.pop_front();
    }
    replies_.push_back(*reply);
}

bool TerminalKeyDecoder::pending() const
{
    return sequence_length_ != 0 || discarding_ || reply_state_ != ReplyState::none;
}

std::optional<TerminalReply> TerminalKeyDecoder::take_reply()
{
    if (replies_.empty()) {
        return std::nullopt;
    }
    const TerminalReply reply = replies_.front();
    replies_.pop_front();
    return reply;
}

std::optional<KeyCode> TerminalKeyDecoder::take()
{
    if (keys_.empty()) {
        return std::nullopt;
    }
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
}

} // namespace vordel::platform
