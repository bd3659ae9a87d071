#pragma once

#include "platform/platform_settings.h"

namespace vordel::runtime {

// What a processor fault becomes. Until the run time's own handler is in
// place, an integer divide fault is a fault of the foundation (fatal code
// 3); afterwards it is error 11, and an integer overflow trap is error 6 in
// the program's own code and error 5 inside a service.
void foundation_fault(platform::Fault fault);
void run_time_fault(platform::Fault fault);

} // namespace vordel::runtime
