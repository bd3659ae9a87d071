#pragma once

#include "runtime/errors.h"

namespace vordel::runtime {

// The run time's record of errors for the run in progress; zero at start.
struct ErrorState {
    std::uint16_t code_base { 0 }; // where the program's code is placed
    RunTimeError current_error { RunTimeError::none };
    WayOut way_out {};
};

ErrorState& error_state();

} // namespace vordel::runtime
