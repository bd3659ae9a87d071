#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vordel::platform {

enum class Stream : std::uint8_t { input = 0, output = 1 };

// Standard input and output, either of which may be the console.
class StreamDevice {
public:
    virtual ~StreamDevice() = default;

    virtual bool stream_is_console(Stream stream) = 0;
    // One byte of standard input; empty at its end, and when the host's
    // user went away while it waited (a closed window): nothing more can
    // come from either.
    virtual std::optional<std::uint8_t> stream_read_byte() = 0;
    // Writes to standard output; a failed write is ignored.
    virtual void stream_write(std::span<const std::uint8_t> bytes) = 0;
};

} // namespace vordel::platform
