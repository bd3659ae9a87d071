/*
 * Builds file names for saved pictures as plain strings, without looking at the disk. The clock is
 * read once for each list, so its names differ only in their counter, and a frame's name is
 * derived from the snapshot name passed in.
 */
#include "platform/window/window_snapshot_name.h"

#include <ctime>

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

std::vector<std::string> snapshot_names(const std::string& folder)
{
    // An empty folder stays empty, since adding a slash would turn the working folder into the
    // root.
    const std::string place = folder.empty() || folder.ends_with('/') ? folder : folder + "/";
    const std::string stem = place + "vordel-" + time_stamp();
    std::vector<std::string> names;
    names.reserve(most_names_per_second);
    for (int attempt = 1; attempt <= most_names_per_second; ++attempt) {
        std::string name = stem;
        // The first name has no counter, so the second ends in -2.
        if (attempt > 1) {
            name += '-';
            name += std::to_string(attempt);
        }
        names.push_back(name + ".png");
    }
    return names;
}

std::string frame_snapshot_name(std::string_view snapshot, int width_px, int height_px)
{
    // A name without the suffix is kept whole, and the suffix is added either way.
    constexpr std::string_view suffix = ".png";
    const std::string_view stem
        = snapshot.ends_with(suffix) ? snapshot.substr(0, snapshot.size() - suffix.size()) : snapshot;
    return std::string { stem } + "-" + std::to_string(width_px) + "x" + std::to_string(height_px)
        + std::string { suffix };
}

} // namespace vordel::platform
