#pragma once

#include <optional>
#include <string>

namespace vordel::platform {

// Creates a new, empty file in the working folder named after the local
// time, e.g. vordel-20261224-003512.png (with -2, -3, ... when that name is
// taken), and returns its name; an existing file is never touched. Empty
// when no such file can be created.
std::optional<std::string> reserve_snapshot_name();

} // namespace vordel::platform
