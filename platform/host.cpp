/*
 * Passes the host's roles to the display, keyboard, console and snapshot code, and keeps the
 * settings pointer itself, which platform_settings needs before its first call.
 */
#include "platform/host.h"

#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/snapshot.h"

#include <cassert>

namespace vordel::platform {

namespace {

PlatformSettings* installed_settings = nullptr;

} // namespace

void install_host(Host& host)
{
    const HostRoles roles = host.roles();
    display_attach(roles.display);
    keyboard_attach(roles.keyboard);
    console_attach(roles.streams, roles.process);
    snapshot_attach(roles.snapshot);
    // Points at the host's settings object, not into the local roles, so it outlives this call.
    installed_settings = &roles.settings;
}

PlatformSettings& platform_settings()
{
    assert(installed_settings != nullptr && "install_host comes first");
    return *installed_settings;
}

} // namespace vordel::platform
