#pragma once

#include "platform/snapshot_device.h"

namespace vordel::platform {

// A page keeps its pictures as downloads: the canvas, which shows the
// screen as the last frame left it, is saved by the browser under the name
// asked for. The browser says nothing back, so nothing fails here.
class BrowserSnapshot final : public SnapshotDevice {
public:
    std::optional<SnapshotFailure> save_snapshot(const VideoMemory& screen, const std::string& name) override;
};

} // namespace vordel::platform
