#pragma once

#include "platform/stream_device.h"

namespace vordel::platform {

// A page has no redirection: both streams are the console, so the program
// reads the keyboard and writes to the screen. What reaches standard
// output all the same goes to the browser's console, as the teletype shows
// it.
class BrowserStreams final : public StreamDevice {
public:
    bool stream_is_console(Stream) override { return true; }
    // The console's input is the keyboard; as a stream it is at its end.
    std::optional<std::uint8_t> stream_read_byte() override { return std::nullopt; }
    void stream_write(std::span<const std::uint8_t> bytes) override;
};

} // namespace vordel::platform
