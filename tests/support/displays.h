#pragma once

#include "platform/display.h"

namespace vordel::testing {

// The display in mode 1 (video mode 4) when the program starts: the end
// steps then leave the screen as a failing service left it.
inline constexpr platform::DisplayInfo graphics_display {
    .display_mode = 4, .text_columns = 40, .text_rows = 25
};

} // namespace vordel::testing
