#include "platform/posix/snapshot_file.h"

#include "platform/posix/file_descriptor.h"
#include "platform/snapshot_png.h"
#include "platform/write_all.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vordel::platform {

namespace {

// Links followed to the file a target names, as many as the system follows.
constexpr int most_link_hops = 40;

// The new file's name is made of its target's, cut to this many bytes so
// that the name fits the folder's limit (255 bytes) with its prefix and
// suffix.
constexpr std::size_t longest_name_in_new_file = 200;

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string {} : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a path leads once its symbolic links are followed: the file they
// name, which need not exist yet. Empty, with errno set, when the links
// cannot be followed.
std::optional<std::string> linked_file(std::string path)
{
    for (int hop = 0; hop < most_link_hops; ++hop) {
        struct stat status { };
        if (::lstat(path.c_str(), &status) != 0) {
            return errno == ENOENT ? std::optional { path } : std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : folder_of(path) + target;
    }
    errno = ELOOP;
    return std::nullopt;
}

// The process's file creation mask, which the new file's permissions follow
// as a file made by open would. It can only be read by setting it.
mode_t creation_mask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The snapshot written completely and flushed to the disk in a new file of
// the target's folder, removed again unless it is published.
class NewFile {
public:
    // `like`: the file it is to replace, whose permissions and owner it takes.
    NewFile(const std::string& target, const struct stat* like)
        : path_ { folder_of(target) + "." + name_of(target).substr(0, longest_name_in_new_file) + ".XXXXXX" },
          fd_ { ::mkostemp(path_.data(), O_CLOEXEC) }
    {
        if (fd_.get() < 0) {
            error_ = errno;
            path_.clear();
            return;
        }
        if (like != nullptr) {
            ::fchmod(fd_.get(), like->st_mode & 07777);
            // Only a privileged process may give a file away; others keep it.
            if (like->st_uid != ::geteuid() || like->st_gid != ::getegid()) {
                static_cast<void>(::fchown(fd_.get(), like->st_uid, like->st_gid));
            }
        } else {
            ::fchmod(fd_.get(), 0666 & ~creation_mask());
        }
    }
    ~NewFile()
    {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Zero when every byte is on the disk and the file closed, else errno.
    int write_completely(std::span<const std::uint8_t> bytes)
    {
        if (fd_.get() < 0) {
            return error_;
        }
        if (const int error = write_all(fd_.get(), bytes); error != 0) {
            return error;
        }
        const int fd = fd_.release();
        // A file system that keeps nothing to flush says EINVAL.
        const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
        const int flush_error = errno;
        if (::close(fd) != 0 && flushed) {
            return errno;
        }
        return flushed ? 0 : flush_error;
    }

    const std::string& path() const { return path_; }
    // The file now has its own name; nothing is left to remove.
    void published() { path_.clear(); }

private:
    std::string path_;
    FileDescriptor fd_;
    int error_ { 0 };
};

// Gives the new file a name that no file has, atomically; EEXIST when one
// has it.
int publish_without_replacing(const std::string& from, const std::string& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // Only a folder whose file system cannot do that falls back to a link.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
#endif
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    ::unlink(from.c_str());
    return 0;
}

NewSnapshot not_saved(std::string name, std::string why)
{
    return NewSnapshot { .path = {}, .failure = SnapshotFailure { std::move(name), std::move(why) } };
}

} // namespace

std::optional<SnapshotFailure> write_snapshot(const VideoMemory& screen, const std::string& path)
{
    const auto png = snapshot_png(screen);
    if (!png) {
        return SnapshotFailure { path, "the picture cannot be encoded" };
    }
    const std::optional<std::string> target = linked_file(path);
    if (!target) {
        return SnapshotFailure { path, std::strerror(errno) };
    }
    struct stat existing { };
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        return SnapshotFailure { path, "not a regular file" };
    }
    NewFile file { *target, exists ? &existing : nullptr };
    if (const int error = file.write_completely(*png); error != 0) {
        return SnapshotFailure { path, std::strerror(error) };
    }
    if (::rename(file.path().c_str(), target->c_str()) != 0) {
        return SnapshotFailure { path, std::strerror(errno) };
    }
    file.published();
    return std::nullopt;
}

NewSnapshot write_new_snapshot(
    const VideoMemory& screen, std::span<const std::string> names, PixelBlock block)
{
    const std::string first = names.empty() ? std::string {} : names.front();
    const auto png = snapshot_png(screen, block);
    if (!png) {
        return not_saved(first, "the picture cannot be encoded");
    }
    NewFile file { first, nullptr };
    if (const int error = file.write_completely(*png); error != 0) {
        return not_saved(first, std::strerror(error));
    }
    for (const std::string& name : names) {
        const int error = publish_without_replacing(file.path(), name);
        if (error == 0) {
            file.published();
            return NewSnapshot { .path = name, .failure = std::nullopt };
        }
        if (error != EEXIST) {
            return not_saved(name, std::strerror(error));
        }
    }
    return not_saved(first, "every name for it is taken");
}

} // namespace vordel::platform
