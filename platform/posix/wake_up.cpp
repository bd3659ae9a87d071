/*
 * Lets a signal handler wake a polling wait through one pipe, its ends kept in static variables:
 * descriptor makes it on first use, wake writes a byte, drain reads the bytes away.
 */
#include "platform/posix/wake_up.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vordel::platform::wake_up {

namespace {

// Plain static storage: the signal handlers read it.
volatile std::sig_atomic_t read_end = -1;
volatile std::sig_atomic_t write_end = -1;

} // namespace

int descriptor()
{
    if (read_end < 0) {
        std::array<int, 2> ends {};
        if (pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
            return -1;
        }
        write_end = ends[1];
        read_end = ends[0];
    }
    return read_end;
}

void wake()
{
    // The handler may interrupt code about to read errno, which a failed write would change.
    const int saved_errno = errno;
    if (write_end >= 0) {
        const char byte = 0;
        // A full pipe is awake already.
        [[maybe_unused]] const ssize_t ignored = ::write(write_end, &byte, 1);
    }
    errno = saved_errno;
}

void drain()
{
    if (read_end < 0) {
        return;
    }
    std::array<char, 64> bytes {};
    // Both ends are non-blocking, so an empty pipe ends this loop instead of hanging it.
    while (::read(read_end, bytes.data(), bytes.size()) > 0) { }
}

} // namespace vordel::platform::wake_up
