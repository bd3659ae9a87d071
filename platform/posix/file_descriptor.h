#pragma once

#include <unistd.h>
#include <utility>

namespace vordel::platform {

// An open file descriptor, closed when its owner goes; -1 owns none. The
// owner whose close must be checked hands it over first.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_ { fd } { }
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_ { other.release() } { }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        FileDescriptor gone { std::exchange(fd_, other.release()) };
        return *this;
    }

    int get() const { return fd_; }
    // The descriptor, no longer owned here.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ { -1 };
};

} // namespace vordel::platform
