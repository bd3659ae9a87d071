#pragma once

#include "platform/display.h"

#include <cstdint>
#include <span>
#include <string>

namespace vordel::platform {

// When a snapshot that could not be written is said, on standard error: at
// once, or as the process ends, after the terminal is given back, when the
// terminal shows the screen and would take the line away with it.
enum class SayFailure : std::uint8_t { now = 0, after_give_back = 1 };

struct SnapshotResult {
    std::string failure; // why it was not written (said once already); empty when it was
    std::string path; // the file written, when it was

    bool written() const { return failure.empty(); }
};

// A snapshot is the screen as the user sees it, as a PNG. It is written
// completely to a new file beside its target and flushed to the disk, and
// only then renamed into place, so that a failure (a full disk, a missing
// folder) leaves whatever was there as it was and no partial file behind.
// Only regular files are written: a FIFO, device, directory or socket in
// the target's place is refused without being opened.

// The end of the run's snapshot, to the file at `path`, replaced whole; a
// symbolic link is followed to the file it names, which is replaced while
// the link stays. Other hard links of the old file keep the old picture.
[[nodiscard]] SnapshotResult write_snapshot(const Display& display, const std::string& path, SayFailure say);

// How many file pixels across and down each screen pixel becomes: a
// screen enlarged by whole pixels, every pixel an equal block.
struct PixelBlock {
    int across { 1 };
    int down { 1 };

    friend constexpr bool operator==(PixelBlock, PixelBlock) = default;
};

// PrtSc's snapshot, which never touches an existing file: the first of
// `names` (all in one folder) that is free when the picture is complete,
// each screen pixel written as a block.
[[nodiscard]] SnapshotResult write_new_snapshot(
    const Display& display, std::span<const std::string> names, SayFailure say, PixelBlock block = {});

} // namespace vordel::platform
