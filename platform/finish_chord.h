#pragma once

#include "platform/key_code.h"

#include <string_view>

namespace vordel::platform {

// The chord that finishes a paced drawing at once: Alt+End, a key press the
// program's key polling drops, so a host that keeps it for itself takes
// nothing from the program. The program never sees it.
inline constexpr std::string_view finish_chord_spelled = "Alt+End";
inline constexpr KeyCode finish_chord { 0x00, 0x9F };

} // namespace vordel::platform
