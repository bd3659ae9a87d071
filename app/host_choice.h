#pragma once

#include "platform/host.h"

#include <memory>

namespace vordel::app {

// The host that VORDEL_DISPLAY asks for ("none"); the best one available
// when it is unset.
std::unique_ptr<platform::Host> choose_host();

} // namespace vordel::app
