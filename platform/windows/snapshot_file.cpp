#include "platform/windows/snapshot_file.h"

#include "platform/snapshot_png.h"

#include <algorithm>
#include <windows.h>

namespace vordel::platform {

namespace {

// The new file's name is made of its target's, cut so that the name fits a
// folder's limit (255) with its prefix and suffix.
constexpr std::size_t longest_name_in_new_file = 200;
// Names tried for the new file before giving up.
constexpr int new_file_attempts = 100;

std::string folder_of(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string {} : path.substr(0, separator + 1);
}

std::string name_of(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The system's own words for an error, without their line end.
std::string error_text(DWORD error)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string said = length > 0 ? std::string { text, length } : "error " + std::to_string(error);
    LocalFree(text);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == '.')) {
        said.pop_back();
    }
    return said;
}

// The snapshot written completely and flushed to the disk in a new file of
// the target's folder, removed again unless it is published.
class NewFile {
public:
    explicit NewFile(const std::string& target)
    {
        const std::string stem = folder_of(target) + "." + name_of(target).substr(0, longest_name_in_new_file)
            + "." + std::to_string(GetCurrentProcessId()) + "-";
        for (int attempt = 0; attempt < new_file_attempts && handle_ == INVALID_HANDLE_VALUE; ++attempt) {
            path_ = stem + std::to_string(attempt);
            handle_ = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr);
            error_ = handle_ == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
            if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS) {
                break;
            }
        }
        if (handle_ == INVALID_HANDLE_VALUE) {
            path_.clear();
        }
    }
    ~NewFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
        if (!path_.empty()) {
            DeleteFileA(path_.c_str());
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // ERROR_SUCCESS when every byte is on the disk and the file closed.
    DWORD write_completely(std::span<const std::uint8_t> bytes)
    {
        if (handle_ == INVALID_HANDLE_VALUE) {
            return error_;
        }
        while (!bytes.empty()) {
            DWORD written = 0;
            const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
            if (WriteFile(handle_, bytes.data(), wanted, &written, nullptr) == 0) {
                return GetLastError();
            }
            bytes = bytes.subspan(written);
        }
        const bool flushed = FlushFileBuffers(handle_) != 0;
        const DWORD flush_error = flushed ? ERROR_SUCCESS : GetLastError();
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (CloseHandle(handle) == 0 && flushed) {
            return GetLastError();
        }
        return flush_error;
    }

    const std::string& path() const { return path_; }
    // The file now has its own name; nothing is left to remove.
    void published() { path_.clear(); }

private:
    std::string path_;
    HANDLE handle_ { INVALID_HANDLE_VALUE };
    DWORD error_ { ERROR_SUCCESS };
};

// Whether something other than a regular file (a folder, a device) is in
// the target's place.
bool other_than_file(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0;
}

} // namespace

std::optional<SnapshotFailure> write_snapshot(const VideoMemory& screen, const std::string& path)
{
    const auto png = snapshot_png(screen);
    if (!png) {
        return SnapshotFailure { path, "the picture cannot be encoded" };
    }
    if (other_than_file(path)) {
        return SnapshotFailure { path, "not a regular file" };
    }
    NewFile file { path };
    if (const DWORD error = file.write_completely(*png); error != ERROR_SUCCESS) {
        return SnapshotFailure { path, error_text(error) };
    }
    if (MoveFileExA(file.path().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        == 0) {
        return SnapshotFailure { path, error_text(GetLastError()) };
    }
    file.published();
    return std::nullopt;
}

NewSnapshot write_new_snapshot(const VideoMemory& screen, std::span<const std::string> names)
{
    const std::string first = names.empty() ? std::string {} : names.front();
    const auto png = snapshot_png(screen);
    if (!png) {
        return { {}, SnapshotFailure { first, "the picture cannot be encoded" } };
    }
    NewFile file { first };
    if (const DWORD error = file.write_completely(*png); error != ERROR_SUCCESS) {
        return { {}, SnapshotFailure { first, error_text(error) } };
    }
    for (const std::string& name : names) {
        // Without MOVEFILE_REPLACE_EXISTING the move never replaces a file.
        if (MoveFileExA(file.path().c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH) != 0) {
            file.published();
            return { name, std::nullopt };
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
            return { {}, SnapshotFailure { name, error_text(error) } };
        }
    }
    return { {}, SnapshotFailure { first, "every name for it is taken" } };
}

} // namespace vordel::platform
