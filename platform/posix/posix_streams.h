#pragma once

#include "platform/stream_device.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vordel::platform {

// Standard input and output of the process as the real hosts share them.
// A stream is the console when it is a terminal.
class PosixStreams final : public StreamDevice {
public:
    PosixStreams();

    bool stream_is_console(Stream stream) override;
    std::optional<std::uint8_t> stream_read_byte() override;
    void stream_write(std::span<const std::uint8_t> bytes) override;

private:
    bool input_is_console_ { false };
    bool output_is_console_ { false };
};

} // namespace vordel::platform
