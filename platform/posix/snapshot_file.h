#pragma once

#include "platform/snapshot_device.h"
#include "platform/snapshot_image.h"

#include <optional>
#include <span>
#include <string>

namespace vordel::platform {

// A snapshot as a PNG file. It is written completely to a new file beside
// its target and flushed to the disk, and only then renamed into place, so
// that a failure (a full disk, a missing folder) leaves whatever was there
// as it was and no partial file behind. Only regular files are written: a
// FIFO, device, directory or socket in the target's place is refused
// without being opened.

// The end of the run's snapshot, to the file at `path`, replaced whole; a
// symbolic link is followed to the file it names, which is replaced while
// the link stays. Other hard links of the old file keep the old picture.
[[nodiscard]] std::optional<SnapshotFailure> write_snapshot(
    const VideoMemory& screen, const std::string& path);

// A snapshot saved under a name no file has yet: the name, or why not.
struct NewSnapshot {
    std::string path; // the file written, when it was
    std::optional<SnapshotFailure> failure;
};

// PrtSc's snapshot, which never touches an existing file: the first of
// `names` (all in one folder) that is free when the picture is complete,
// each screen pixel written as a block.
[[nodiscard]] NewSnapshot write_new_snapshot(
    const VideoMemory& screen, std::span<const std::string> names, PixelBlock block = {});

// The snapshot role of a POSIX host: the file at the path it is given.
class FileSnapshot final : public SnapshotDevice {
public:
    std::optional<SnapshotFailure> save_snapshot(const VideoMemory& screen, const std::string& name) override
    {
        return write_snapshot(screen, name);
    }
};

} // namespace vordel::platform
