#pragma once

#include "platform/snapshot_device.h"

#include <optional>
#include <span>
#include <string>

namespace vordel::platform {

// A snapshot as a PNG file on Windows. It is written completely to a new
// hidden file beside its target and flushed to the disk, and only then
// moved into place (MoveFileEx), so that a failure (a full disk, a missing
// folder, a file another program holds open) leaves whatever was there as
// it was and no partial file behind. A folder or a device in the target's
// place is refused. Paths are in the process's code page, UTF-8 by the
// exe's manifest.

// The end of the run's snapshot, to the file at `path`, replaced whole.
[[nodiscard]] std::optional<SnapshotFailure> write_snapshot(
    const VideoMemory& screen, const std::string& path);

// A snapshot saved under a name no file has yet: the name, or why not.
struct NewSnapshot {
    std::string path; // the file written, when it was
    std::optional<SnapshotFailure> failure;
};

// PrtSc's snapshot, which never touches an existing file: the first of
// `names` (all in one folder) that is free when the picture is complete.
[[nodiscard]] NewSnapshot write_new_snapshot(const VideoMemory& screen, std::span<const std::string> names);

// The snapshot role of a Windows host: the file at the path it is given.
class WindowsFileSnapshot final : public SnapshotDevice {
public:
    std::optional<SnapshotFailure> save_snapshot(const VideoMemory& screen, const std::string& name) override
    {
        return write_snapshot(screen, name);
    }
};

} // namespace vordel::platform
