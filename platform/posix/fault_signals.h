#pragma once

#include "platform/platform_settings.h"

namespace vordel::platform {

// The processor faults as POSIX delivers them: SIGFPE with FPE_INTDIV and
// FPE_INTOVF. The handlers found before the first installation are kept
// for restore_fault_signals.
void install_fault_signals(FaultHandler handler);
void restore_fault_signals();

} // namespace vordel::platform
