/*
 * Turns processor faults into the run time's errors; start_up installs foundation_fault first and
 * replaces it with run_time_fault once the numeric unit has started.
 */
#include "frame/faults.h"

#include "frame/startup.h"
#include "runtime/errors.h"

namespace vordel::runtime {

void foundation_fault(platform::Fault fault)
{
    // Other faults return from here unreported.
    if (fault == platform::Fault::integer_divide) {
        report_fatal_error(3);
    }
}

void run_time_fault(platform::Fault fault)
{
    if (fault == platform::Fault::integer_divide) {
        raise_run_time_error(RunTimeError::division_by_zero);
    }
    raise_run_time_error(current_call_kind() == CallKind::own_code ? RunTimeError::overflow
                                                                   : RunTimeError::illegal_function_call);
}

} // namespace vordel::runtime
