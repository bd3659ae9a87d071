#include "platform/posix/posix_streams.h"

#include "platform/posix/wake_up.h"
#include "platform/write_all.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace vordel::platform {

namespace {

// A host that waits itself has the read only look at the input. A host
// with nothing to do, or one woken by its signal handlers, has it wait
// without waking.
constexpr int look_only = 0;
constexpr int wait_without_end = -1;

// Whether standard input has something for a read (a byte, its end, an
// error) within wait_ms. An interruption, or a wake-up, e.g. by a resize,
// ends the wait early so that the host can follow it at once.
bool input_ready(int wait_ms, PosixStreams::HostEvents events)
{
    const int woken_by = events == PosixStreams::HostEvents::on_wake_up ? wake_up::descriptor() : -1;
    std::array<pollfd, 2> ready { { { STDIN_FILENO, POLLIN, 0 }, { woken_by, POLLIN, 0 } } };
    const int count = ::poll(ready.data(), woken_by >= 0 ? 2 : 1, wait_ms);
    if (ready[1].revents != 0) {
        wake_up::drain();
    }
    return ready[0].revents != 0 || (count < 0 && errno != EINTR);
}

} // namespace

PosixStreams::PosixStreams(WhileWaiting while_waiting, HostEvents events)
    : input_is_console_ { isatty(STDIN_FILENO) == 1 },
      output_is_console_ { isatty(STDOUT_FILENO) == 1 },
      while_waiting_ { std::move(while_waiting) },
      host_events_ { events }
{
    // A reader that went away must not end the program: the write fails
    // and is ignored instead.
    std::signal(SIGPIPE, SIG_IGN);
}

bool PosixStreams::stream_is_console(Stream stream)
{
    return stream == Stream::input ? input_is_console_ : output_is_console_;
}

// The read waits on the input and the host's events together, never in a
// read that blocks. A read that fails counts as the end of the input, as
// nothing more can come from it, unless it was interrupted or another
// reader took the byte first.
std::optional<std::uint8_t> PosixStreams::stream_read_byte()
{
    const int wait_ms
        = while_waiting_ && host_events_ == HostEvents::host_waits ? look_only : wait_without_end;
    std::uint8_t byte = 0;
    for (;;) {
        if (!input_ready(wait_ms, host_events_)) {
            if (while_waiting_ && while_waiting_() == Waiting::give_up) {
                return std::nullopt;
            }
            continue;
        }
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 1) {
            return byte;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        return std::nullopt;
    }
}

void PosixStreams::stream_write(std::span<const std::uint8_t> bytes)
{
    // A failed write is ignored: a reader that went away ends nothing.
    static_cast<void>(write_all(STDOUT_FILENO, bytes));
}

} // namespace vordel::platform
