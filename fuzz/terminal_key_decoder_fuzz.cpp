#include "platform/posix/terminal_key_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using vordel::platform::TerminalKeyDecoder;

namespace {

// 0xFF never occurs in UTF-8 or in a key sequence, so it serves as the marker
// for "time passes": the byte after it gives the milliseconds, offset so that
// zero and negative spans are tried too. A lone trailing 0xFF is fed as input.
constexpr std::uint8_t elapse_marker = 0xFF;
constexpr int elapse_offset = 16;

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
        } else {
            decoder.add(data[index]);
        }
        take_every_key(decoder);
    }
    // Enough silence must always settle the decoder.
    decoder.elapse(TerminalKeyDecoder::escape_timeout_ms);
    if (decoder.pending()) {
        std::abort();
    }
    take_every_key(decoder);
    return 0;
}
