#pragma once

#include "platform/snapshot.h"

#include <string>

namespace vordel::platform {

// A snapshot of `name` not written, for `why`: said on standard error now,
// or as the process ends, after the terminal is given back (on a
// terminal's own screen the line would vanish with it).
SnapshotResult snapshot_not_written(const std::string& name, std::string why, SayFailure when);

} // namespace vordel::platform
