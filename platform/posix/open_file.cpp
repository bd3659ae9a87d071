/*
 * Opens files without blocking and reads a bounded part from their beginning; the small-file
 * reader combines both and examines the open descriptor in between, so the file checked is the
 * file read.
 */
#include "platform/posix/open_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vordel::platform {

FileDescriptor open_without_waiting(const std::string& path)
{
    return FileDescriptor { ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY) };
}

std::vector<std::uint8_t> read_start(int fd, std::size_t limit)
{
    std::vector<std::uint8_t> bytes(limit);
    std::size_t got = 0;
    while (got < bytes.size()) {
        // A read may return less than asked, so each pass goes on at offset got.
        const ssize_t read = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the end of the file; an error also stops here, keeping the bytes already
        // read.
        if (read <= 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> read_small_regular_file(const std::string& path, std::size_t most_bytes)
{
    const FileDescriptor file = open_without_waiting(path);
    struct stat status { };
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || static_cast<std::uint64_t>(status.st_size) > most_bytes) {
        return std::nullopt;
    }
    // One byte past the limit shows a file that grew since it was examined.
    const std::vector<std::uint8_t> bytes = read_start(file.get(), most_bytes + 1);
    // With most_bytes 10, up to 11 are read: 11 refuse the file, 10 still pass.
    if (bytes.size() > most_bytes) {
        return std::nullopt;
    }
    return std::string { bytes.begin(), bytes.end() };
}

} // namespace vordel::platform
