/*
 * Sends a whole buffer through a POSIX descriptor by writing the unsent tail again after each
 * short write.
 */
#include "platform/write_all.h"

#include <cerrno>
#include <unistd.h>

namespace vordel::platform {

int write_all(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A zero return sets no errno, so EIO is given instead of looping without progress.
        if (put <= 0) {
            return put < 0 ? errno : EIO;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return 0;
}

int write_all(int fd, std::string_view bytes)
{
    return write_all(fd, { reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() });
}

} // namespace vordel::platform
