#pragma once

// The processor's own x87 unit as the working-real unit. Included through
// working_unit.h only.

#include "runtime/numeric/extended_fields.h"
#include "runtime/numeric/numeric_settings.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <immintrin.h>
#include <limits>

#define VORDEL_X87_UNIT 1

namespace vordel::runtime::numeric_unit {

static_assert(
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
    "the x87 unit's long double is the extended format");

using Real = long double;

// The extended constants, rounded to nearest.
inline constexpr Real ln2 = 0.693147180559945309417232121458176568L;
inline constexpr Real half_pi = 1.570796326794896619231321691639751442L;
inline constexpr Real one = 1.0L;

// The host's long double is this very format.
constexpr long double to_host(Real value)
{
    return value;
}
constexpr Real from_host(long double value)
{
    return value;
}

inline ExtendedFields fields(Real value)
{
    // Only the first ten bytes hold the value; the rest is padding.
    ExtendedFields fields;
    std::memcpy(&fields.significand, &value, sizeof fields.significand);
    std::memcpy(&fields.sign_and_exponent, reinterpret_cast<const unsigned char*>(&value) + 8,
        sizeof fields.sign_and_exponent);
    return fields;
}

inline bool is_nan(Real value)
{
    return std::isnan(value);
}
inline bool is_infinite(Real value)
{
    return std::isinf(value);
}
inline bool is_zero(Real value)
{
    return value == 0;
}
// Two quiet comparisons; an encoding the unit rejects compares unordered.
inline bool is_normal_finite(Real value)
{
    const Real size = std::fabs(value);
    return std::islessequal(std::numeric_limits<Real>::min(), size)
        && std::islessequal(size, std::numeric_limits<Real>::max());
}

// GCC honours no FENV_ACCESS and moves x87 arithmetic across a read of the
// status word. Passing a value through this empty asm pins it to the stack
// top at this point, so the work that made it is done before the next
// volatile asm (a flag read) and not begun before the previous one.
inline long double pinned(long double value)
{
    asm volatile("" : "+t"(value));
    return value;
}

inline void load_control_word(std::uint16_t word)
{
    asm volatile("fldcw %0" : : "m"(word));
}

inline std::uint16_t control_word()
{
    std::uint16_t word { 0 };
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// The x87 sticky flags. Enough after the four operations and the stores,
// which are x87 instructions.
inline std::uint16_t x87_flags()
{
    std::uint16_t status { 0 };
    asm volatile("fnstsw %0" : "=a"(status));
    return static_cast<std::uint16_t>(status & condition::all);
}

// fnclex alone: feclearexcept rewrites the whole x87 environment.
inline void clear_x87_flags()
{
    asm volatile("fnclex");
}

// Ends a load or a comparison that met a signalling NaN: the invalid flag
// it raised would otherwise fault a later operation. A NaN is a fault only
// where it is an operand.
inline void forget_signalling_nan(long double met)
{
    pinned(met);
    clear_x87_flags();
}

// Loading a stored real or a double is exact and raises nothing. A NaN is
// told after the load by the unit's own quiet comparison, which the SSE
// unit's would flag; the load has made a signalling one quiet.
inline Real load(float value)
{
    const Real loaded = value;
    if (std::isunordered(loaded, loaded)) [[unlikely]] {
        forget_signalling_nan(loaded);
    }
    return loaded;
}
inline Real load(double value)
{
    const Real loaded = value;
    if (std::isunordered(loaded, loaded)) [[unlikely]] {
        forget_signalling_nan(loaded);
    }
    return loaded;
}

inline std::uint32_t sse_register()
{
    return _mm_getcsr();
}
inline void set_sse_register(std::uint32_t value)
{
    _mm_setcsr(value);
}

// Ends the program for the trapped conditions in flags; with none of them,
// a NaN that came in as an operand, which is an invalid operation too.
[[noreturn]] void raise_fault(std::uint16_t flags);

// With every condition masked and rounding to nearest, work that meets a
// trapped condition gives a NaN (invalid) or an infinity (zero divide,
// overflow). A finite result therefore proves that none arose, and only a
// result that is not finite needs the status word, whose read waits for
// the whole unit; an infinity from an infinite operand is no fault. No
// trapped flag outlives the check that saw it (it raises), a function
// (which clears it) or a load or comparison of a signalling NaN (which
// clears it too), so the flags read are this work's own.
inline bool is_finite(long double value)
{
    return std::islessequal(std::fabs(value), std::numeric_limits<long double>::max());
}

// The non-finite result of work done under settings.
inline void check_non_finite(long double result, const NumericSettings& settings)
{
    const std::uint16_t flags = x87_flags() & settings.trapped;
    if (flags != 0 || std::isnan(result)) {
        raise_fault(flags);
    }
}

// The result of one of the four operations or a conversion, once the
// trapped conditions it raised have been looked for.
inline long double checked(long double result)
{
    result = pinned(result);
    if (!is_finite(result)) [[unlikely]] {
        check_non_finite(result, fixed_settings);
    }
    return result;
}

// The four operations, each rounded once and checked.
inline Real add(Real a, Real b)
{
    return checked(pinned(a) + pinned(b));
}
inline Real subtract(Real a, Real b)
{
    return checked(pinned(a) - pinned(b));
}
inline Real multiply(Real a, Real b)
{
    return checked(pinned(a) * pinned(b));
}
inline Real divide(Real a, Real b)
{
    return checked(pinned(a) / pinned(b));
}

// Rounded to nearest, ties to even; the range is the caller's to check.
inline float to_float(Real value)
{
    return static_cast<float>(value);
}
inline double to_double(Real value)
{
    return static_cast<double>(value);
}
inline std::int32_t to_int32(Real value)
{
    // Under the fixed settings the unit's own store rounds to nearest, ties
    // to even; the library's conversion costs several times more.
    std::int32_t rounded { 0 };
    asm("fistpl %0" : "=m"(rounded) : "t"(value) : "st");
    return rounded;
}

// Exact and quiet; an unordered pair, the only one that can hold a
// signalling NaN, leaves no flag either.
inline bool less(Real a, Real b)
{
    return std::isless(a, b);
}
inline bool greater(Real a, Real b)
{
    return std::isgreater(a, b);
}
inline bool unordered(Real a, Real b)
{
    const bool result = std::isunordered(a, b);
    if (result) [[unlikely]] {
        forget_signalling_nan(a);
    }
    return result;
}

// Watches a mathematical function's work under function_settings. The
// trapped flags are clear on entry (each one raises at once), and the work
// is all x87 instructions: the SSE unit is neither read nor touched. As for
// the operations, the status word is read only for work whose result is not
// finite, so that one function's work can overlap the next one's.
class FunctionWork {
public:
    long double checked(long double result)
    {
        result = pinned(result);
        if (!is_finite(result)) [[unlikely]] {
            check_non_finite(result, function_settings);
            met_non_finite_ = true;
        }
        return result;
    }

    // A normal return: the caller's next operation must not see an
    // intermediate overflow, which only work that was not finite can have
    // raised; the inexact, underflow and denormal flags are tested by no one.
    // A function finishes with a result it has checked (or its sign
    // changed) or a finite constant, so checked has met any such work.
    long double finish(long double result) const
    {
        result = pinned(result);
        if (met_non_finite_) [[unlikely]] {
            clear_x87_flags();
        }
        return result;
    }

private:
    bool met_non_finite_ { false };
};

// The primitives of the mathematical functions, inside a FunctionWork:
// their conditions are the work's to look at.
inline Real plus(Real a, Real b)
{
    return a + b;
}
inline Real minus(Real a, Real b)
{
    return a - b;
}
inline Real times(Real a, Real b)
{
    return a * b;
}
inline Real over(Real a, Real b)
{
    return a / b;
}
inline Real magnitude(Real value)
{
    return std::fabs(value);
}
constexpr Real negated(Real value)
{
    return -value;
}
// The unit's own instructions. Under the fixed settings (64-bit
// significand, to nearest) frndint and fscale are exact but where fscale's
// result overflows or is a denormal, and there rounded once, as the
// software unit does.
inline Real round_to_integer(Real value)
{
    asm("frndint" : "+t"(value));
    return value;
}
// By an integer of magnitude at most 2^15.
inline Real scale(Real value, Real power_of_two)
{
    asm("fscale" : "+t"(value) : "u"(power_of_two));
    return value;
}

// The transcendental instructions. The manufacturer documents FYL2X, F2XM1
// (for |f| <= 1) and FPATAN as within 1 ulp of the 64-bit significand from
// the Pentium on. The picture needs far less: each stored logarithm and
// angle of the walk within a relative 2^-40 of its true value, which the
// walk's test checks point by point against exactly rounded values, and the
// power's tests hold it to 2^-56. Each is one instruction, where the
// library's long double functions wrap the same instruction in argument
// checks and errno. The software unit's arctangent takes half FPATAN's
// time alone, yet made the whole run no faster: the instruction's latency
// overlaps the work around it, the software's does not.
inline Real log2(Real value)
{
    const Real factor = one;
    asm("fyl2x" : "+t"(value) : "u"(factor) : "st(1)");
    return value;
}
// 2^f - 1 for |f| <= 1/2.
inline Real exp2_minus_one(Real f)
{
    asm("f2xm1" : "+t"(f));
    return f;
}
// 2^t for |t| < 32767.5 as 2^n * 2^f, n = t rounded and f = t - n exact:
// the bracket comes from 2^f - 1 near 0 on the small fraction alone, so a
// small base keeps its accuracy. Scaling by 2^0 is exact: n = 0 is scaled
// like any n.
inline Real power_of_two(Real t)
{
    const Real n = round_to_integer(t);
    const Real f = minus(t, n);
    Real r = plus(one, exp2_minus_one(magnitude(f)));
    if (less(f, Real {})) {
        r = over(one, r);
    }
    return scale(r, n);
}
// atan(y / x) for x, y >= 0, the quotient unrounded.
inline Real arctangent_of_quotient(Real y, Real x)
{
    asm("fpatan" : "+t"(x) : "u"(y) : "st(1)");
    return x;
}
// The arctangent of the quotient a over 1 for a <= 1, and of 1 over a for
// a >= 1.
inline Real arctangent(Real a)
{
    return arctangent_of_quotient(a, one);
}
inline Real arctangent_of_inverse(Real a)
{
    return arctangent_of_quotient(one, a);
}

// The unit's settings: established at start, before the program is entered
// and by every raise; put back as found at the stop.
void save_found_environment();
void establish_settings();
bool holds_fixed_settings();
void restore_found_environment();

} // namespace vordel::runtime::numeric_unit
