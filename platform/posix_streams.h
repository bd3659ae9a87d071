#pragma once

#include "platform/host.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vordel::platform {

// Standard input and output of the process as the real hosts share them.
// A stream is the console when it is a terminal.
class PosixStreams {
public:
    PosixStreams();

    bool is_console(Stream stream) const;
    std::optional<std::uint8_t> read_byte();
    void write(std::span<const std::uint8_t> bytes);

private:
    bool input_is_console_ { false };
    bool output_is_console_ { false };
};

} // namespace vordel::platform
