#pragma once

#include "runtime/errors.h"

namespace vordel::runtime {

// The run time's record of errors for the run in progress; zero at start.
struct ErrorState {
    CallSite call_site {};
    CallKind call_kind { CallKind::service };
    RunTimeError current_error { RunTimeError::none };
    WayOut way_out {};
};

ErrorState& error_state();

} // namespace vordel::runtime
