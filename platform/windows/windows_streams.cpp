#include "platform/windows/windows_streams.h"

#include <algorithm>
#include <utility>
#include <windows.h>

namespace vordel::platform {

namespace {

HANDLE standard_handle(Stream stream)
{
    return GetStdHandle(stream == Stream::input ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE);
}

} // namespace

bool standard_handle_is_console(Stream stream)
{
    DWORD mode = 0;
    const HANDLE handle = standard_handle(stream);
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != 0;
}

WindowsStreams::WindowsStreams(WhileWaiting while_waiting)
    : input_is_console_ { standard_handle_is_console(Stream::input) },
      output_is_console_ { standard_handle_is_console(Stream::output) },
      input_is_pipe_ { GetFileType(standard_handle(Stream::input)) == FILE_TYPE_PIPE },
      while_waiting_ { std::move(while_waiting) }
{
}

bool WindowsStreams::stream_is_console(Stream stream)
{
    return stream == Stream::input ? input_is_console_ : output_is_console_;
}

// A read that fails counts as the end of the input: a pipe whose writer
// went away says so.
std::optional<std::uint8_t> WindowsStreams::stream_read_byte()
{
    if (while_waiting_ && input_is_pipe_) {
        return read_beside_host();
    }
    std::uint8_t byte = 0;
    DWORD got = 0;
    if (ReadFile(standard_handle(Stream::input), &byte, 1, &got, nullptr) == 0 || got != 1) {
        return std::nullopt;
    }
    return byte;
}

// The host sleeps until the byte is read or it has events of its own: no
// timer wakes it. A byte asked for when the host gave up is the next read's.
std::optional<std::uint8_t> WindowsStreams::read_beside_host()
{
    if (!pipe_reader_) {
        pipe_reader_ = std::make_unique<PipeByteReader>(standard_handle(Stream::input));
    }
    pipe_reader_->ask();
    while (!pipe_reader_->byte_read()) {
        if (while_waiting_(pipe_reader_->byte_read_event()) == Waiting::give_up) {
            return std::nullopt;
        }
    }
    return pipe_reader_->take();
}

void WindowsStreams::stream_write(std::span<const std::uint8_t> bytes)
{
    // A failed write is ignored: a reader that went away ends nothing.
    const HANDLE output = standard_handle(Stream::output);
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
        if (WriteFile(output, bytes.data(), wanted, &written, nullptr) == 0 || written == 0) {
            return;
        }
        bytes = bytes.subspan(written);
    }
}

} // namespace vordel::platform
