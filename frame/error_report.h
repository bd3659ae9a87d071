#pragma once

#include "runtime/errors.h"

namespace vordel::runtime {

// The run's way out after a raise: the report of the error at the call
// site, then the orderly end. Never returns.
[[noreturn]] void report_error_and_end(RunTimeError number, CallSite site);

} // namespace vordel::runtime
