#pragma once

#include "platform/platform_settings.h"

namespace vordel::platform {

// The processor faults as POSIX delivers them: SIGFPE with FPE_INTDIV and
// FPE_INTOVF. The handlers found before the first installation are kept
// for restore_fault_signals.
void install_fault_signals(FaultHandler handler);
void restore_fault_signals();

// While the run time handles signal_number, a fault of that signal it does
// not take (another code, or one sent) passes on to what was found at
// installation, and what restore_fault_signals puts back. This puts
// handler there instead, unless the signal was found ignored, and says
// whether the run time handles the signal; the terminal guard's handler
// thus sits beneath the run time's rather than over it.
bool pass_other_faults_on(int signal_number, void (*handler)(int));

} // namespace vordel::platform
