#pragma once

#include "platform/host.h"
#include "platform/posix/console_keyboard.h"
#include "platform/posix/posix_process.h"
#include "platform/posix/posix_settings.h"
#include "platform/posix/posix_streams.h"
#include "platform/posix/snapshot_file.h"

namespace vordel::platform {

// No display at all: the screen, its text included, lives in memory only (a
// snapshot file can still show it); only console output written before the
// screen starts is shown on standard output. Key presses come from the
// console terminal if there is one.
class HeadlessHost final : public Host {
public:
    // The display kept in memory: a colour one, or a monochrome text one.
    explicit HeadlessHost(DisplayInfo found = DisplayInfo {}) : display_ { found, &streams_ } { }

    HostRoles roles() override;

private:
    PosixStreams streams_;
    NullDisplay display_;
    ConsoleKeyboard keyboard_;
    PosixSettings settings_;
    PosixProcess process_;
    FileSnapshot snapshot_;
};

} // namespace vordel::platform
