#include "platform/posix/terminal_key_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using vordel::platform::TerminalKeyDecoder;
using TerminalReplyKind = vordel::platform::TerminalReply::Kind;

namespace {

// 0xFF never occurs in UTF-8 or in a key sequence, so it serves as the marker
// for "time passes": the byte after it gives the milliseconds, offset so that
// zero and negative spans are tried too. A lone trailing marker is fed as input.
constexpr std::uint8_t elapse_marker = 0xFF;
constexpr int elapse_offset = 16;
// 0xFE, which neither occurs, marks "questions were sent": the byte after it
// gives in 8 ms steps how long their answers are expected.
constexpr std::uint8_t expect_marker = 0xFE;
constexpr int expect_step_ms = 8;

void take_every_key(TerminalKeyDecoder& decoder)
{
    while (decoder.take()) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TerminalKeyDecoder decoder;
    for (std::size_t index = 0; index < size; ++index) {
        if (data[index] == elapse_marker && index + 1 < size) {
            ++index;
            decoder.elapse(static_cast<int>(data[index]) - elapse_offset);
        } else if (data[index] == expect_marker && index + 1 < size) {
            ++index;
            decoder.expect_reply(
                TerminalReplyKind::device_attributes, static_cast<int>(data[index]) * expect_step_ms);
        } else {
            decoder.add(data[index]);
        }
        take_every_key(decoder);
    }
    // The silence the decoder says it needs must settle it.
    decoder.elapse(decoder.silence_needed_ms().value_or(0));
    if (decoder.pending()) {
        std::abort();
    }
    take_every_key(decoder);
    return 0;
}
