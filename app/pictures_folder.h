#pragma once

#include "app/command_line.h"

#include <functional>
#include <optional>
#include <string>

namespace vordel::app {

// The text of a file, or none when it cannot be read.
using ReadFile = std::function<std::optional<std::string>(const std::string& path)>;
using IsFolder = std::function<bool(const std::string& path)>;

// The user's pictures folder, as the desktop names it: XDG_PICTURES_DIR in
// the user-dirs file of the configuration folder, else ~/Pictures; the home
// folder itself when that is no folder; empty (the working folder) without
// a home. The process's own reads the user-dirs file only when it is a
// small regular file (a FIFO would hang the start, /dev/zero fill memory).
std::string pictures_folder(
    const Environment& environment, const ReadFile& read_file, const IsFolder& is_folder);

// The same for this process, from its own environment and files.
std::string pictures_folder();

} // namespace vordel::app
