#include "runtime/numeric/numeric_functions.h"

#include "runtime/numeric.h"
#include "runtime/numeric/numeric_unit.h"

#include <cmath>

namespace vordel::runtime {

namespace {

using numeric_unit::FunctionWork;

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

long double special_value(const Outcome& outcome, long double argument)
{
    if (outcome.action == Action::fail) {
        raise_run_time_error(outcome.error);
    }
    return outcome.action == Action::give_argument ? argument : outcome.value;
}

WorkingReal real_log(WorkingReal x)
{
    const Outcome& outcome = outcome_for(log_cases, classify(x.value()));
    if (outcome.action != Action::compute) {
        return WorkingReal { special_value(outcome, x.value()) };
    }
    const FunctionWork work;
    return WorkingReal { work.finish(work.checked(ln2 * std::log2(x.value()))) };
}

WorkingReal real_atan(WorkingReal x)
{
    const Outcome& outcome = outcome_for(atan_cases, classify(x.value()));
    if (outcome.action != Action::compute) {
        return WorkingReal { special_value(outcome, x.value()) };
    }
    const FunctionWork work;
    // atan2 takes the quotient a/1 or 1/a unrounded, in one primitive.
    const long double a = std::fabs(x.value());
    const long double arctangent = a <= 1.0L ? std::atan2(a, 1.0L) : half_pi - std::atan2(1.0L, a);
    return WorkingReal { work.finish(work.checked(std::copysign(arctangent, x.value()))) };
}

} // namespace vordel::runtime
