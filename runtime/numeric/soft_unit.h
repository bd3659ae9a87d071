#pragma once

// The software unit as the working-real unit: the x87 extended format and
// arithmetic in integer code, with its conditions as sticky flags in a
// software status. Included through working_unit.h only.

#include "runtime/numeric/extended_fields.h"
#include "runtime/numeric/numeric_settings.h"
#include "runtime/numeric/soft_extended.h"

#include <cstdint>

#define VORDEL_SOFT_UNIT 1

namespace vordel::runtime::numeric_unit {

using Real = soft::Extended;

inline constexpr Real ln2 = soft::ln2;
inline constexpr Real half_pi = soft::half_pi;
inline constexpr Real one = soft::one;

// The unit's sticky flags, as the x87's status word keeps them. Inline, as
// every operation reads them: constant-initialised, it needs no guard.
inline soft::Status& status()
{
    static soft::Status the_status;
    return the_status;
}

// Loading is exact and raises nothing: a signalling NaN is a fault only
// where it is an operand, as is every NaN.
inline Real load(float value)
{
    soft::Status unraised;
    return soft::from_float(value, unraised);
}
inline Real load(double value)
{
    soft::Status unraised;
    return soft::from_double(value, unraised);
}
// Exact for every value the unit makes, whatever the host's long double
// (the x87 format, or a binary128 with more precision and the same range).
long double to_host(Real value);
// Rounds to the 64-bit significand only when the host's value has more.
Real from_host(long double value);

constexpr ExtendedFields fields(Real value)
{
    return { value.significand, value.sign_exponent };
}

using soft::is_infinite;
using soft::is_nan;
using soft::is_zero;

constexpr bool is_normal_finite(Real value)
{
    const ExtendedFields parts = fields(value);
    return parts.biased_exponent() != 0 && parts.biased_exponent() != ExtendedFields::exponent_mask
        && (parts.significand & ExtendedFields::integer_bit) != 0;
}

// Ends the program for the trapped conditions in flags; with none of them,
// a NaN that came in as an operand, which is an invalid operation too.
[[noreturn]] void raise_fault(std::uint16_t flags);

// The result of one of the four operations or a conversion, once the
// trapped conditions it raised have been looked for.
inline Real checked(Real result)
{
    const std::uint16_t flags = status().flags & fixed_settings.trapped;
    if (flags != 0 || soft::is_nan(result)) {
        raise_fault(flags);
    }
    return result;
}

inline Real add(Real a, Real b)
{
    return checked(soft::add(a, b, status()));
}
inline Real subtract(Real a, Real b)
{
    return checked(soft::sub(a, b, status()));
}
inline Real multiply(Real a, Real b)
{
    return checked(soft::mul(a, b, status()));
}
inline Real divide(Real a, Real b)
{
    return checked(soft::div(a, b, status()));
}

inline float to_float(Real value)
{
    return soft::to_float(value, status());
}
inline double to_double(Real value)
{
    return soft::to_double(value, status());
}
inline std::int32_t to_int32(Real value)
{
    return soft::to_int32(value, status());
}

// Exact and quiet: a signalling NaN raises nothing here either.
inline soft::Order order(Real a, Real b)
{
    soft::Status unraised;
    return soft::compare(a, b, unraised);
}
inline bool less(Real a, Real b)
{
    return order(a, b) == soft::Order::less;
}
inline bool greater(Real a, Real b)
{
    return order(a, b) == soft::Order::greater;
}
inline bool unordered(Real a, Real b)
{
    return order(a, b) == soft::Order::unordered;
}

// Watches a mathematical function's work under function_settings: only the
// conditions arising after the start count.
class FunctionWork {
public:
    FunctionWork() = default;

    Real checked(Real result) const
    {
        const auto arisen = static_cast<std::uint16_t>(status().flags & ~flags_before_);
        const std::uint16_t flags = arisen & function_settings.trapped;
        if (flags != 0) {
            raise_fault(flags);
        }
        return result;
    }

    // A normal return: the caller's next operation must not see an
    // intermediate overflow.
    Real finish(Real result) const
    {
        status().flags
            = static_cast<std::uint16_t>(status().flags & ~(fixed_settings.trapped & ~flags_before_));
        return result;
    }

private:
    std::uint16_t flags_before_ { status().flags };
};

inline Real plus(Real a, Real b)
{
    return soft::add(a, b, status());
}
inline Real minus(Real a, Real b)
{
    return soft::sub(a, b, status());
}
inline Real times(Real a, Real b)
{
    return soft::mul(a, b, status());
}
inline Real over(Real a, Real b)
{
    return soft::div(a, b, status());
}
using soft::magnitude;
using soft::negated;
// 2^t for |t| < 32767.5, by the power's steps.
inline Real power_of_two(Real t)
{
    return soft::exp2(t, status());
}
inline Real log2(Real value)
{
    return soft::log2(value, status());
}
inline Real exp2_minus_one(Real f)
{
    return soft::exp2m1(f, status());
}
// The arctangent of the quotient a over 1 for a <= 1, and of 1 over a for
// a >= 1, the quotient unrounded.
inline Real arctangent(Real a)
{
    return soft::atan(a, status());
}
inline Real arctangent_of_inverse(Real a)
{
    return soft::atan_of_inverse(a, status());
}

void save_found_environment();
void establish_settings();
bool holds_fixed_settings();
void restore_found_environment();

} // namespace vordel::runtime::numeric_unit
