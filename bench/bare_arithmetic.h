#pragma once

#include <cmath>
#include <cstdint>

namespace vordel::bench {

// The extended constants, rounded to nearest, as the services use them.
inline constexpr long double ln2 = 0.693147180559945309417232121458176568L;
inline constexpr long double half_pi = 1.570796326794896619231321691639751442L;

// The numeric services' steps with no argument classes and no checks: the
// yardstick the services are measured against. The power leaves out the
// sign, as every base it is given here is positive or squared.
inline long double bare_power(long double base, long double exponent)
{
    const long double t = exponent * std::log2(std::fabs(base));
    const long double n = std::rint(t);
    const long double f = t - n;
    long double r = 1.0L + std::expm1(std::fabs(f) * ln2);
    if (f < 0) {
        r = 1.0L / r;
    }
    return std::scalbn(r, static_cast<int>(n));
}

// The unit's own store to a 32-bit integer, inline like the checked side's.
inline std::int32_t bare_to_int32(long double value)
{
    std::int32_t rounded { 0 };
    asm("fistpl %0" : "=m"(rounded) : "t"(value) : "st");
    return rounded;
}

inline long double bare_log(long double x)
{
    return ln2 * std::log2(x);
}

inline long double bare_atan(long double x)
{
    const long double a = std::fabs(x);
    return std::copysign(a <= 1.0L ? std::atan2(a, 1.0L) : half_pi - std::atan2(1.0L, a), x);
}

} // namespace vordel::bench
