#include "runtime/numeric/numeric_functions.h"

#include "runtime/numeric.h"

namespace vordel::runtime {

namespace {

using numeric_unit::FunctionWork;
using numeric_unit::Real;

// By the argument's class (finite, zero, NaN, infinite), each for a positive
// and a negative argument.
constexpr ClassTable log_cases { {
    { outcome::compute, outcome::illegal_function_call },
    { outcome::illegal_function_call, outcome::illegal_function_call },
    { outcome::illegal_function_call, outcome::illegal_function_call },
    { outcome::overflow, outcome::illegal_function_call },
} };

constexpr ClassTable atan_cases { {
    { outcome::compute, outcome::compute },
    { outcome::argument, outcome::argument },
    { outcome::illegal_function_call, outcome::illegal_function_call },
    { outcome::plus_half_pi, outcome::minus_half_pi },
} };

} // namespace

Real special_value(const Outcome& outcome, Real argument)
{
    if (outcome.action == Action::fail) {
        raise_run_time_error(outcome.error);
    }
    return outcome.action == Action::give_argument ? argument : outcome.value;
}

WorkingReal real_log(WorkingReal x)
{
    using namespace numeric_unit;
    const Outcome& outcome = outcome_for(log_cases, classify(x.real()));
    if (outcome.action != Action::compute) {
        return WorkingReal { special_value(outcome, x.real()) };
    }
    FunctionWork work;
    return WorkingReal { work.finish(work.checked(times(ln2, log2(x.real())))) };
}

WorkingReal real_atan(WorkingReal x)
{
    using namespace numeric_unit;
    const Classified argument = classify(x.real());
    const Outcome& outcome = outcome_for(atan_cases, argument);
    if (outcome.action != Action::compute) {
        return WorkingReal { special_value(outcome, x.real()) };
    }
    FunctionWork work;
    const Real arctangent = arctangent_of_magnitude(magnitude(x.real()));
    return WorkingReal { work.finish(work.checked(argument.negative ? negated(arctangent) : arctangent)) };
}

} // namespace vordel::runtime
