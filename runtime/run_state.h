#pragma once

#include "runtime/errors.h"
#include "runtime/startup.h"

namespace vordel::runtime {

// The run time's own per-run state; zero at start.
struct RunState {
    const ModuleDescriptor* module { nullptr };
    CallSite call_site {};
    CallKind call_kind { CallKind::service };
    RunTimeError current_error { RunTimeError::none };
};

RunState& run_state();

} // namespace vordel::runtime
