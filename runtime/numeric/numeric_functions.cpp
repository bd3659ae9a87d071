/*
 * Settles a classified argument without computing, by a result or a run-time error.
 */
#include "runtime/numeric/numeric_functions.h"

#include "runtime/numeric/numeric.h"

namespace vordel::runtime {

numeric_unit::Real special_value(const Outcome& outcome, numeric_unit::Real argument)
{
    if (outcome.action == Action::fail) {
        raise_run_time_error(outcome.error);
    }
    // A compute outcome is not caught here and would give its value, +0 by default.
    return outcome.action == Action::give_argument ? argument : outcome.value;
}

} // namespace vordel::runtime
