#pragma once

#include "platform/host.h"

#include <memory>

namespace vordel::platform {

// The host that VORDEL_DISPLAY asks for ("none"); the best one available
// when it is unset.
std::unique_ptr<Host> choose_host();

} // namespace vordel::platform
