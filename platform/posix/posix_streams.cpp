#include "platform/posix/posix_streams.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace vordel::platform {

PosixStreams::PosixStreams()
    : input_is_console_ { isatty(STDIN_FILENO) == 1 }, output_is_console_ { isatty(STDOUT_FILENO) == 1 }
{
    // A reader that went away must not end the program: the write fails
    // and is ignored instead.
    std::signal(SIGPIPE, SIG_IGN);
}

bool PosixStreams::stream_is_console(Stream stream)
{
    return stream == Stream::input ? input_is_console_ : output_is_console_;
}

// A read that fails for any reason but an interruption counts as the end
// of the input: nothing more can come from it.
std::optional<std::uint8_t> PosixStreams::stream_read_byte()
{
    std::uint8_t byte = 0;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 1) {
            return byte;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return std::nullopt;
    }
}

void PosixStreams::stream_write(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
}

} // namespace vordel::platform
