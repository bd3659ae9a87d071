#pragma once

#include "platform/key_code.h"
#include "platform/keyboard_device.h"

#include <optional>

namespace vordel::platform {

// The one key press that "is a key waiting" has already taken from the
// host, kept until it is taken, so that asking twice loses nothing.
struct KeyboardBuffer {
    std::optional<KeyCode> lookahead;
    KeyboardDevice* device { nullptr };
};

KeyboardBuffer& keyboard_buffer();

} // namespace vordel::platform
