#include "platform/snapshot.h"

#include "platform/render.h"
#include "platform/write_all.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>
#include <png.h>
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

// What could not be written is said when the process ends, after the
// terminal is given back: on a terminal's own screen it would vanish with it.
std::string& unsaid()
{
    static std::string lines;
    return lines;
}

void say_unsaid()
{
    std::fputs(unsaid().c_str(), stderr);
}

SnapshotResult not_written(const std::string& name, std::string why, SayFailure when)
{
    const std::string line = "vordel: snapshot " + name + " not written: " + why + "\n";
    if (when == SayFailure::now) {
        std::fputs(line.c_str(), stderr);
    } else {
        if (unsaid().empty()) {
            std::atexit(say_unsaid);
        }
        unsaid() += line;
    }
    return SnapshotResult { .failure = std::move(why), .path = {} };
}

// libpng's own messages would say the same again; the failure is reported
// once, by the caller.
[[noreturn]] void png_failed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}
void png_warned(png_structp, png_const_charp) { }

void png_append(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    try {
        bytes->insert(bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        // No exception may cross libpng's C frames.
        png_error(png, "out of memory");
    }
}
void png_flushed(png_structp) { }

// The screen as rows of palette indices at the mode's own bit depth (2 bits
// for mode 1), packed as PNG packs them: the first pixel in the high bits.
// Empty when a pixel is none of the mode's colours.
struct IndexedImage {
    int width_px { 0 };
    int height_px { 0 };
    int bit_depth { 8 };
    std::size_t stride { 0 }; // bytes a row
    std::vector<std::uint8_t> rows;
};

// Colour numbers below `colours`, packed at the fewest bits that hold them,
// each row's from the high bits down; none when a number is out of range.
template <class NumberAt>
std::optional<IndexedImage> packed(int width_px, int height_px, std::size_t colours, NumberAt number_at)
{
    IndexedImage out;
    out.width_px = width_px;
    out.height_px = height_px;
    out.bit_depth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    const int per_byte = 8 / out.bit_depth;
    out.stride = (static_cast<std::size_t>(width_px) + per_byte - 1) / per_byte;
    out.rows.assign(out.stride * static_cast<std::size_t>(height_px), 0);
    const int first_shift = 8 - out.bit_depth;
    for (int y = 0; y < height_px; ++y) {
        std::uint8_t* byte = out.rows.data() + static_cast<std::size_t>(y) * out.stride;
        int shift = first_shift;
        for (int x = 0; x < width_px; ++x) {
            const std::size_t number = number_at(x, y);
            if (number >= colours) {
                return std::nullopt;
            }
            *byte = static_cast<std::uint8_t>(*byte | number << shift);
            if (shift == 0) {
                shift = first_shift;
                ++byte;
            } else {
                shift -= out.bit_depth;
            }
        }
    }
    return out;
}

// A graphics screen holds its colour numbers already; a text screen's
// pixels are found among its colours from its rendering. Each screen pixel
// becomes a block of the image's.
std::optional<IndexedImage> indexed(const Display& display, const std::vector<Rgb>& palette, PixelBlock block)
{
    if (display.info().graphics) {
        const FrameBuffer& frame = display.frame_buffer;
        return packed(frame.width_px() * block.across, frame.height_px() * block.down, palette.size(),
            [&](int x, int y) { return std::size_t { frame.at(x / block.across, y / block.down) & 3U }; });
    }
    const RgbImage image = render_rgb(display);
    // Neighbours mostly share a colour: the last one found is tried first.
    auto found = palette.begin();
    return packed(
        image.width_px * block.across, image.height_px * block.down, palette.size(), [&](int x, int y) {
            const Rgb colour = image.at(x / block.across, y / block.down);
            if (found == palette.end() || *found != colour) {
                found = std::find(palette.begin(), palette.end(), colour);
            }
            return static_cast<std::size_t>(found - palette.begin());
        });
}

// Compression costs more than the picture takes to draw at zlib's default;
// the screen's few colours pack small at the fastest level too.
constexpr int compression_level = 1;

// The PNG, in memory: the file is written only once the picture is whole.
// A palette image of the mode's colours; libpng reports errors by longjmp,
// so nothing with a destructor may live between setjmp and the calls that
// can fail.
bool encode_png(
    const std::vector<Rgb>& palette, const IndexedImage& indices, std::vector<std::uint8_t>& bytes)
{
    std::array<png_color, 256> colours {};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colours[i] = png_color { palette[i].red, palette[i].green, palette[i].blue };
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, png_append, png_flushed);
    png_set_compression_level(png, compression_level);
    png_set_IHDR(png, info, indices.width_px, indices.height_px, indices.bit_depth, PNG_COLOR_TYPE_PALETTE,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < indices.height_px; ++y) {
        png_write_row(png, indices.rows.data() + static_cast<std::size_t>(y) * indices.stride);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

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
        : path_ { folder_of(target) + "." + name_of(target).substr(0, longest_name_in_new_file) + ".XXXXXX" }
    {
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
            path_.clear();
            return;
        }
        if (like != nullptr) {
            ::fchmod(fd_, like->st_mode & 07777);
            // Only a privileged process may give a file away; others keep it.
            if (like->st_uid != ::geteuid() || like->st_gid != ::getegid()) {
                static_cast<void>(::fchown(fd_, like->st_uid, like->st_gid));
            }
        } else {
            ::fchmod(fd_, 0666 & ~creation_mask());
        }
    }
    ~NewFile()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Zero when every byte is on the disk and the file closed, else errno.
    int write_completely(std::span<const std::uint8_t> bytes)
    {
        if (fd_ < 0) {
            return error_;
        }
        if (const int error = write_all(fd_, bytes); error != 0) {
            return error;
        }
        const int fd = std::exchange(fd_, -1);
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
    int fd_ { -1 };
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

std::optional<std::vector<std::uint8_t>> snapshot_png(const Display& display, PixelBlock block = {})
{
    const std::vector<Rgb> palette = mode_palette(display);
    const std::optional<IndexedImage> indices = indexed(display, palette, block);
    std::vector<std::uint8_t> bytes;
    if (!indices || !encode_png(palette, *indices, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

SnapshotResult write_snapshot(const Display& display, const std::string& path, SayFailure say)
{
    const auto png = snapshot_png(display);
    if (!png) {
        return not_written(path, "the picture cannot be encoded", say);
    }
    const std::optional<std::string> target = linked_file(path);
    if (!target) {
        return not_written(path, std::strerror(errno), say);
    }
    struct stat existing { };
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        return not_written(path, "not a regular file", say);
    }
    NewFile file { *target, exists ? &existing : nullptr };
    if (const int error = file.write_completely(*png); error != 0) {
        return not_written(path, std::strerror(error), say);
    }
    if (::rename(file.path().c_str(), target->c_str()) != 0) {
        return not_written(path, std::strerror(errno), say);
    }
    file.published();
    return SnapshotResult {};
}

SnapshotResult write_new_snapshot(
    const Display& display, std::span<const std::string> names, SayFailure say, PixelBlock block)
{
    const std::string first = names.empty() ? std::string {} : names.front();
    const auto png = snapshot_png(display, block);
    if (!png) {
        return not_written(first, "the picture cannot be encoded", say);
    }
    NewFile file { first, nullptr };
    if (const int error = file.write_completely(*png); error != 0) {
        return not_written(first, std::strerror(error), say);
    }
    for (const std::string& name : names) {
        const int error = publish_without_replacing(file.path(), name);
        if (error == 0) {
            file.published();
            return SnapshotResult { .failure = {}, .path = name };
        }
        if (error != EEXIST) {
            return not_written(name, std::strerror(error), say);
        }
    }
    return not_written(first, "every name for it is taken", say);
}

} // namespace vordel::platform
