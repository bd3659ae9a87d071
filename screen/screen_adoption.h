#pragma once

#include "platform/display.h"

namespace vordel::screen {

// Adopts the display as found into the one screen state, without changing
// the display: the screen mode its video mode belongs to, the text
// geometry, the cursor, and whether the first screen operation must set the
// mode or scroll first.
void adopt_display_mode(const platform::DisplayInfo& found);

} // namespace vordel::screen
