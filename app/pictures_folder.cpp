#include "app/pictures_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace vordel::app {

namespace {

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
    const std::string config { environment("XDG_CONFIG_HOME").value_or("") };
    const std::string user_dirs = (config.empty() ? home + "/.config" : config) + "/user-dirs.dirs";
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
        [](const std::string& path) -> std::optional<std::string> {
            std::ifstream file { path };
            if (!file) {
                return std::nullopt;
            }
            std::ostringstream text;
            text << file.rdbuf();
            return text.str();
        },
        [](const std::string& path) {
            std::error_code error;
            return std::filesystem::is_directory(path, error);
        });
}

} // namespace vordel::app
