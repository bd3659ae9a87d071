#include "app/pictures_folder.h"

#include "platform/posix/open_file.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace vordel::app {

namespace {

// The user-dirs file is a few lines; anything larger is not one, and is
// left unread, as the desktop's own parsers leave it.
constexpr std::size_t user_dirs_most_bytes = 64 * 1024;

// A line of the user-dirs file: XDG_PICTURES_DIR="$HOME/Pictures". The value
// is a path, or one relative to the home folder by "$HOME/"; nothing else is
// expanded.
std::optional<std::string> named_in_user_dirs(std::string_view text, const std::string& home)
{
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
    std::optional<std::string> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        if (!line.starts_with(key) || !line.ends_with('"')) {
            continue;
        }
        line = line.substr(key.size(), line.size() - key.size() - 1);
        if (line.starts_with("$HOME")) {
            found = home + std::string { line.substr(5) };
        } else if (line.starts_with('/')) {
            found = std::string { line };
        }
    }
    return found;
}

} // namespace

std::string pictures_folder(
    const Environment& environment, const ReadFile& read_file, const IsFolder& is_folder)
{
    const std::string home { environment("HOME").value_or("") };
    if (home.empty()) {
        return {};
    }
    // A configuration folder that is no absolute path is none, as the
    // desktop's own programs take it.
    const std::string config { environment("XDG_CONFIG_HOME").value_or("") };
    const std::string user_dirs = (config.starts_with('/') ? config : home + "/.config") + "/user-dirs.dirs";
    std::string folder = home + "/Pictures";
    if (const auto text = read_file(user_dirs)) {
        folder = named_in_user_dirs(*text, home).value_or(folder);
    }
    return is_folder(folder) ? folder : home;
}

std::string pictures_folder()
{
    return pictures_folder(
        process_environment,
        [](const std::string& path) { return platform::read_small_regular_file(path, user_dirs_most_bytes); },
        [](const std::string& path) {
            std::error_code error;
            return std::filesystem::is_directory(path, error);
        });
}

} // namespace vordel::app
