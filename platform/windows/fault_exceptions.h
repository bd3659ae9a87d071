#pragma once

#include "platform/platform_settings.h"

namespace vordel::platform {

// The processor faults as Windows delivers them: the exceptions
// EXCEPTION_INT_DIVIDE_BY_ZERO and EXCEPTION_INT_OVERFLOW, taken by a
// vectored handler, which sees them before any frame's handler does. Every
// other exception goes on its usual way.
void install_fault_exceptions(FaultHandler handler);
void restore_fault_exceptions();

} // namespace vordel::platform
