#pragma once

#include "platform/snapshot_device.h"

#include <optional>
#include <string>

namespace vordel::platform {

// The host's snapshot role, handed over by install_host.
void snapshot_attach(SnapshotDevice& device);

// The screen as it looks now, saved by the host as `name`; the failure, for
// the caller to say, when it could not be.
[[nodiscard]] std::optional<SnapshotFailure> snapshot_save(const std::string& name);

} // namespace vordel::platform
