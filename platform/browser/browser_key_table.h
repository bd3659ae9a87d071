#pragma once

#include "platform/key_code.h"

#include <optional>
#include <string_view>

namespace vordel::platform {

// The PC keyboard's code for a key press on the page: the physical key by
// its KeyboardEvent.code name (the US layout's key in that place, since the
// PC's codes belong to that layout) with the page's modifier bits, Caps Lock
// and Num Lock among them. Empty for a modifier alone, a key the PC keyboard
// does not have, and a combination its BIOS ignores.
std::optional<KeyCode> browser_key_code(std::string_view code, int modifier_bits);

} // namespace vordel::platform
