#pragma once

#include "platform/display.h"

namespace vordel::platform {

// Writes the screen as the user sees it to a PNG file. A file that cannot
// be written costs one line on standard error and nothing else.
void write_snapshot(const Display& display, const char* path);

} // namespace vordel::platform
