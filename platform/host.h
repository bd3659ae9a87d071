#pragma once

#include "platform/display_device.h"
#include "platform/keyboard_device.h"
#include "platform/platform_settings.h"
#include "platform/process_control.h"
#include "platform/snapshot_device.h"
#include "platform/stream_device.h"

namespace vordel::platform {

// The roles a host system plays for the display layer. Each is a small
// interface of its own, so that a host implements what differs (a window,
// a terminal) and takes the rest from the POSIX parts every real host
// shares.
struct HostRoles {
    DisplayDevice& display;
    KeyboardDevice& keyboard;
    StreamDevice& streams;
    PlatformSettings& settings;
    ProcessControl& process;
    SnapshotDevice& snapshot;
};

// A host system: a desktop window, a terminal, no display at all, the test
// double. It owns its roles for as long as it is installed.
class Host {
public:
    virtual ~Host() = default;
    virtual HostRoles roles() = 0;
};

// Hands each role to the record that uses it: the display device to the
// display record (shaped after what the device finds), the keyboard to the
// keyboard's, the streams and the process to the console's, the settings
// to start-up's, the snapshot to the snapshot's.
void install_host(Host& host);

// The settings of the installed host, for start-up and the end.
PlatformSettings& platform_settings();

} // namespace vordel::platform
