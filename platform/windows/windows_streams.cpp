#include "platform/windows/windows_streams.h"

#include <algorithm>
#include <utility>
#include <windows.h>

namespace vordel::platform {

namespace {

// A read that waits on a pipe wakes this often for the host's events:
// about a frame at 60 a second, so that a window redraws and closes
// without a visible delay.
constexpr DWORD wait_slice_ms = 16;

HANDLE standard_handle(Stream stream)
{
    return GetStdHandle(stream == Stream::input ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE);
}

// Whether a pipe has a byte for a read, or has ended: either way the read
// does not block.
bool pipe_ready(HANDLE pipe)
{
    DWORD available = 0;
    return PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) == 0 || available > 0;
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
      while_waiting_ { std::move(while_waiting) }
{
}

bool WindowsStreams::stream_is_console(Stream stream)
{
    return stream == Stream::input ? input_is_console_ : output_is_console_;
}

// A pipe is waited on in slices while the host has events to keep going; a
// file never blocks. A read that fails counts as the end of the input: a
// pipe whose writer went away says so.
std::optional<std::uint8_t> WindowsStreams::stream_read_byte()
{
    const HANDLE input = standard_handle(Stream::input);
    if (while_waiting_ && GetFileType(input) == FILE_TYPE_PIPE) {
        while (!pipe_ready(input)) {
            if (while_waiting_() == Waiting::give_up) {
                return std::nullopt;
            }
            Sleep(wait_slice_ms);
        }
    }
    std::uint8_t byte = 0;
    DWORD got = 0;
    if (ReadFile(input, &byte, 1, &got, nullptr) == 0 || got != 1) {
        return std::nullopt;
    }
    return byte;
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
