#pragma once

#include "runtime/numeric/numeric_function_bodies.h"

#include <cstdint>

namespace vordel::bench {

// The numeric services' steps on the same unit and its primitives, with no
// argument classes and no checks: the yardstick the services are measured
// against. The power leaves out the sign, as every base it is given here is
// positive or squared.
inline long double bare_power(long double base, long double exponent)
{
    using namespace runtime::numeric_unit;
    const Real t = times(from_host(exponent), log2(magnitude(from_host(base))));
    return to_host(power_of_two(t));
}

inline std::int32_t bare_to_int32(long double value)
{
    return runtime::numeric_unit::to_int32(runtime::numeric_unit::from_host(value));
}

inline long double bare_log(long double x)
{
    using namespace runtime::numeric_unit;
    return to_host(times(ln2, log2(from_host(x))));
}

inline long double bare_atan(long double x)
{
    using namespace runtime::numeric_unit;
    const Real value = from_host(x);
    const Real angle = runtime::numeric_detail::arctangent_of_magnitude(magnitude(value));
    return to_host(less(value, Real {}) ? negated(angle) : angle);
}

} // namespace vordel::bench
