#pragma once

#include "platform/host.h"
#include "platform/windows/console_keyboard.h"
#include "platform/windows/snapshot_file.h"
#include "platform/windows/windows_process.h"
#include "platform/windows/windows_settings.h"
#include "platform/windows/windows_streams.h"

namespace vordel::platform {

// No display at all on Windows: the screen lives in memory only (a
// snapshot file can still show it), console output is shown on standard output,
// and key presses come from the console if there is one.
class WindowsHeadlessHost final : public Host {
public:
    // The display kept in memory: a colour one, or a monochrome text one.
    explicit WindowsHeadlessHost(DisplayInfo found = DisplayInfo {}) : display_ { found, &streams_ } { }

    HostRoles roles() override { return { display_, keyboard_, streams_, settings_, process_, snapshot_ }; }

private:
    WindowsStreams streams_;
    NullDisplay display_;
    WindowsConsoleKeyboard keyboard_;
    WindowsSettings settings_;
    WindowsProcess process_;
    WindowsFileSnapshot snapshot_;
};

} // namespace vordel::platform
