#pragma once

#include "frame/startup.h"

namespace vordel::app {

// The picture program: the module that start-up enters once.
const runtime::ModuleDescriptor& picture_module();

// Its entry: draws the log-polar picture, waits for a key and ends.
void picture_program();

} // namespace vordel::app
