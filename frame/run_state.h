#pragma once

#include "frame/startup.h"

#include <string>

namespace vordel::runtime {

// The run's frame: the module it runs and what the end is to do; set by
// start-up.
struct RunState {
    const ModuleDescriptor* module { nullptr };
    std::string snapshot_path; // none when empty
};

RunState& run_state();

} // namespace vordel::runtime
