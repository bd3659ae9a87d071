#pragma once

#include "platform/message.h"
#include "platform/video_memory.h"

#include <optional>
#include <string>

namespace vordel::platform {

// Why a snapshot was not written: the name it was to have, and the cause.
struct SnapshotFailure {
    std::string name;
    std::string why;

    // How it is said on standard error, once, as a message: the name is
    // the user's, and may hold anything.
    std::string line() const { return message_line("snapshot " + name + " not written: " + why); }
};

// Where the screen is kept as a picture: a PNG file on a desktop system, a
// download of the canvas in a web page. A snapshot is the screen as the
// user sees it; the caller says a failure, the device never does.
class SnapshotDevice {
public:
    virtual ~SnapshotDevice() = default;

    // The screen as it looks now, saved as `name`, replacing what had that
    // name; the failure when it could not be.
    [[nodiscard]] virtual std::optional<SnapshotFailure> save_snapshot(
        const VideoMemory& screen, const std::string& name)
        = 0;
};

} // namespace vordel::platform
