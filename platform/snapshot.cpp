/*
 * Passes each snapshot request, with the current display, to the one device held by pointer;
 * snapshot_attach must come first, and the device must outlive every save.
 */
#include "platform/snapshot.h"

#include "platform/display.h"

#include <cassert>

namespace vordel::platform {

namespace {

SnapshotDevice* attached_device = nullptr;

} // namespace

void snapshot_attach(SnapshotDevice& device)
{
    attached_device = &device;
}

std::optional<SnapshotFailure> snapshot_save(const std::string& name)
{
    assert(attached_device != nullptr && "install_host comes first");
    return attached_device->save_snapshot(display(), name);
}

} // namespace vordel::platform
