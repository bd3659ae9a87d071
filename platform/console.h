#pragma once

#include "platform/process_control.h"
#include "platform/stream_device.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vordel::platform {

// The console's streams and the process's end, handed over by install_host.
void console_attach(StreamDevice& streams, ProcessControl& process);

// One byte to standard output. When that is the console it appears on the
// screen at the display's cursor, whatever the mode; carriage return and
// line feed move that cursor.
void console_write(std::uint8_t byte);
bool stream_is_console(Stream stream);
std::optional<std::uint8_t> stream_read_byte();
void stream_write(std::span<const std::uint8_t> bytes);
// The end of the process, with what is to be said once the display and the
// terminal are given back.
[[noreturn]] void process_exit(std::uint8_t status, std::string_view said_after_give_back = {});

} // namespace vordel::platform
