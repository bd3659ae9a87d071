#pragma once

#include "frame/startup.h"

namespace vordel::runtime {

// The run's frame: the module it runs; set by start-up.
struct RunState {
    const ModuleDescriptor* module { nullptr };
};

RunState& run_state();

} // namespace vordel::runtime
