#include "platform/window/window_snapshot_name.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace vordel::platform {

namespace {

// Several snapshots in one second get a counter; past this many something
// else is wrong with the folder.
constexpr int most_names_per_second = 100;

std::string time_stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32] {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

std::optional<std::string> reserve_snapshot_name()
{
    const std::string stem = "vordel-" + time_stamp();
    for (int attempt = 1; attempt <= most_names_per_second; ++attempt) {
        std::string name = stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".png";
        // O_EXCL makes taking the name and creating the file one step.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace vordel::platform
