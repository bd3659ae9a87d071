// The page's stand-in for the PNG writer: a page has no files to write to
// (its own button saves the canvas instead), and it never asks for a
// snapshot, so these only say why nothing was written.
#include "platform/snapshot.h"

namespace vordel::platform {

namespace {

SnapshotResult not_written()
{
    return SnapshotResult { .failure = "a web page writes no files", .path = {} };
}

} // namespace

SnapshotResult write_snapshot(const VideoMemory&, const std::string&, SayFailure)
{
    return not_written();
}

SnapshotResult write_new_snapshot(const VideoMemory&, std::span<const std::string>, SayFailure)
{
    return not_written();
}

} // namespace vordel::platform
