#pragma once

// The working real in software: the x87 double-extended format and the
// x87's arithmetic on it, bit for bit, for hosts whose long double is some
// other format (arm64, WebAssembly). Every result and every raised
// condition is the one an x87 gives with all exceptions masked, precision
// control at 64 bits and rounding to nearest even. Plain integer code: the
// results do not depend on the host's floating-point unit.

#include "runtime/numeric/numeric_settings.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cfloat>
#endif

namespace vordel::runtime::soft {

// The conditions an operation can raise: the bits of the x87 status word's
// sticky flags, which are also the control word's mask bits.
namespace condition = runtime::condition;

// The sticky flags of one run of work. Each operation ORs in what it
// raised and never clears anything, as the status word does; the caller
// owns it and hands it in, so two workers never share flags.
struct Status {
    std::uint16_t flags { 0 };

    constexpr void raise(std::uint16_t conditions) { flags = static_cast<std::uint16_t>(flags | conditions); }
};

// One x87 double-extended value. Bit 15 of sign_exponent is the sign, its
// low 15 bits the exponent biased by 16383; the significand carries its
// integer bit (bit 63) explicitly. Only the encodings the x87 itself
// produces are used and accepted: zeros, denormals (exponent 0, integer bit
// clear, value significand * 2^-16445), normals (integer bit set),
// infinities (exponent 0x7FFF, significand 0x8000000000000000) and NaNs
// (exponent 0x7FFF, integer bit set, some fraction bit set; bit 62 set
// for a quiet NaN, clear for a signalling one). Unnormals,
// pseudo-denormals and the other forms the 80387 dropped are never made.
struct Extended {
    std::uint64_t significand { 0 };
    std::uint16_t sign_exponent { 0 };

    // The same encoding, not numeric equality (that is compare()): +0 and -0
    // differ, a NaN equals itself.
    friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

inline constexpr std::uint16_t sign_bit = 0x8000;
inline constexpr std::uint16_t exponent_mask = 0x7FFF;
inline constexpr int exponent_bias = 16383;
inline constexpr std::uint64_t integer_bit = 0x8000000000000000ULL;
inline constexpr std::uint64_t quiet_bit = 0x4000000000000000ULL;

constexpr bool is_negative(Extended x)
{
    return (x.sign_exponent & sign_bit) != 0;
}
constexpr int biased_exponent(Extended x)
{
    return x.sign_exponent & exponent_mask;
}
constexpr bool is_zero(Extended x)
{
    return biased_exponent(x) == 0 && x.significand == 0;
}
constexpr bool is_denormal(Extended x)
{
    return biased_exponent(x) == 0 && x.significand != 0;
}
constexpr bool is_infinite(Extended x)
{
    return biased_exponent(x) == exponent_mask && x.significand == integer_bit;
}
constexpr bool is_nan(Extended x)
{
    return biased_exponent(x) == exponent_mask && x.significand != integer_bit;
}
constexpr bool is_signalling(Extended x)
{
    return is_nan(x) && (x.significand & quiet_bit) == 0;
}
constexpr bool is_finite(Extended x)
{
    return biased_exponent(x) != exponent_mask;
}
constexpr Extended magnitude(Extended x)
{
    return { x.significand, static_cast<std::uint16_t>(x.sign_exponent & exponent_mask) };
}
constexpr Extended negated(Extended x)
{
    return { x.significand, static_cast<std::uint16_t>(x.sign_exponent ^ sign_bit) };
}

// 1 where kept rounds up, to nearest even, for the bits below it, half the
// unit of kept being half. Free of branches: those bits are as good as
// random, and a mispredicted branch costs more than the whole test.
constexpr std::uint64_t round_up_bit(std::uint64_t kept, std::uint64_t below, std::uint64_t half)
{
    return static_cast<std::uint64_t>(below > half) | (static_cast<std::uint64_t>(below == half) & kept & 1);
}

// The inexact flag where anything was lost, raised without a branch.
constexpr std::uint16_t inexact_if(bool lost)
{
    return static_cast<std::uint16_t>(condition::inexact * static_cast<unsigned>(lost));
}

// The x87 "real indefinite": the NaN that an invalid operation produces.
inline constexpr Extended indefinite { 0xC000000000000000ULL, 0xFFFF };

// The constants of the numeric services, rounded to nearest. The unit
// derives both again from their series when it is compiled and checks that
// they agree with these.
inline constexpr Extended ln2 { 0xB17217F7D1CF79ACULL, 0x3FFE };
inline constexpr Extended half_pi { 0xC90FDAA22168C235ULL, 0x3FFF };
inline constexpr Extended one { integer_bit, exponent_bias };

enum class Order : std::uint8_t { less = 0, equal = 1, greater = 2, unordered = 3 };

// The four operations: the exact result rounded once to 64 bits, with
// gradual underflow. Tininess is judged after rounding, and underflow is
// raised only for a tiny result that is also inexact, as the x87 does with
// underflow masked. A NaN operand gives a NaN and hides every other
// condition except invalid for a signalling NaN; a denormal operand raises
// denormal, except in x / 0, which raises zero_divide alone.
Extended add(Extended a, Extended b, Status& status);
Extended sub(Extended a, Extended b, Status& status);
Extended mul(Extended a, Extended b, Status& status);
Extended div(Extended a, Extended b, Status& status);

// As fucomi: exact, and quiet for a quiet NaN (unordered, nothing raised);
// a signalling NaN raises invalid, a denormal operand denormal. Inline, as
// the walk compares at every step and in every function.
constexpr Order compare(Extended a, Extended b, Status& status)
{
    if (is_nan(a) || is_nan(b)) {
        if (is_signalling(a) || is_signalling(b)) {
            status.raise(condition::invalid);
        }
        return Order::unordered;
    }
    if (is_denormal(a) || is_denormal(b)) {
        status.raise(condition::denormal);
    }
    if (a == b || (is_zero(a) && is_zero(b))) {
        return Order::equal;
    }
    const bool negative = is_negative(a);
    if (negative != is_negative(b)) {
        return negative ? Order::less : Order::greater;
    }
    // Of one sign, canonical encodings order as their exponent and then
    // their significand do.
    const bool smaller_magnitude = biased_exponent(a) != biased_exponent(b)
        ? biased_exponent(a) < biased_exponent(b)
        : a.significand < b.significand;
    return smaller_magnitude != negative ? Order::less : Order::greater;
}

// As fld m32/m64: exact. A denormal source raises denormal, a signalling
// NaN invalid (and is quieted). A normal value, nearly every load, is
// rebuilt inline; the other classes go out of line.
constexpr Extended from_normal_float(std::uint32_t bits)
{
    constexpr int float_bias = 127;
    const int biased = static_cast<int>(bits >> 23) & 0xFF;
    return { integer_bit | static_cast<std::uint64_t>(bits & 0x7FFFFF) << 40,
        static_cast<std::uint16_t>((bits >> 16 & sign_bit) | (biased - float_bias + exponent_bias)) };
}
constexpr Extended from_normal_double(std::uint64_t bits)
{
    constexpr int double_bias = 1023;
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    return { integer_bit | (bits & 0xFFFFFFFFFFFFFULL) << 11,
        static_cast<std::uint16_t>((bits >> 48 & sign_bit) | (biased - double_bias + exponent_bias)) };
}
Extended from_unusual_float(float value, Status& status);
Extended from_unusual_double(double value, Status& status);

inline Extended from_float(float value, Status& status)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint32_t biased = bits >> 23 & 0xFF;
    return biased != 0 && biased != 0xFF ? from_normal_float(bits) : from_unusual_float(value, status);
}
inline Extended from_double(double value, Status& status)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t biased = bits >> 52 & 0x7FF;
    return biased != 0 && biased != 0x7FF ? from_normal_double(bits) : from_unusual_double(value, status);
}
// As fild m32: always exact, raises nothing.
Extended from_int32(std::int32_t value);

// As fstp m32/m64: rounded to nearest even, overflow to infinity
// (overflow, inexact), underflow judged as for the operations. A denormal
// source does not raise denormal here. A value of the binary32 normal
// range below its top binade, nearly every store, is rounded inline.
float to_float_out_of_line(Extended x, Status& status);

inline float to_float(Extended x, Status& status)
{
    constexpr int dropped = 40; // of the 64 significand bits, 24 kept
    constexpr std::uint64_t half = std::uint64_t { 1 } << (dropped - 1);
    const int exponent = biased_exponent(x) - exponent_bias;
    if (exponent < -126 || exponent > 126 || (x.significand & integer_bit) == 0) {
        return to_float_out_of_line(x, status);
    }
    const std::uint64_t below = x.significand & ((std::uint64_t { 1 } << dropped) - 1);
    std::uint64_t kept = x.significand >> dropped;
    kept += round_up_bit(kept, below, half);
    status.raise(inexact_if(below != 0));
    // The kept integer bit adds one to the exponent field, and a carry out
    // of the significand one more, as the format wants.
    const std::uint32_t bits = (is_negative(x) ? std::uint32_t { 1 } << 31 : 0)
        + (static_cast<std::uint32_t>(exponent + 126) << 23) + static_cast<std::uint32_t>(kept);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
double to_double(Extended x, Status& status);
// As fistp m32: to nearest even; a NaN, an infinity or a value outside
// the 32-bit range after rounding raises invalid alone and gives the
// integer indefinite 0x80000000.
std::int32_t to_int32(Extended x, Status& status);

// As frndint: to the nearest integer, ties to even, keeping the sign of
// a zero result; inexact when the value changed.
Extended round_to_integer(Extended x, Status& status);
// As fscale by an integer: x * 2^n exactly, rounded only where the result
// overflows or falls into the denormals.
Extended scale(Extended x, int n, Status& status);

// 2^t for a finite |t| < 32767.5 by the power's steps: n = t rounded to
// an integer, f = t - n, r = 1 + exp2m1(|f|), 1 / r for f < 0, and r
// scaled by 2^n, each step with the result and the conditions of its own
// operation above. In one call, so that a normal t's values pass between
// the steps unpacked.
Extended exp2(Extended t, Status& status);

// The functions behind the numeric services. Each is accurate to within
// 0.5 ulp plus a tiny fraction of an ulp (the reasoning is beside each in
// the source), raises inexact for an inexact result, denormal for a
// denormal argument and underflow for a tiny result, and gives what the
// x87 gives for the other classes.
//
// log2: finite positive x, denormals included. log2(2^k) is exact; 0
// gives -infinity with zero_divide; a negative x gives invalid.
Extended log2(Extended x, Status& status);
// 2^f - 1 for |f| <= 1/2; outside that range invalid.
Extended exp2m1(Extended f, Status& status);
// The arctangent of a quotient that is at most 1 in magnitude, as the
// x87's FPATAN takes it: atan of a over 1 for |a| <= 1, and atan of 1 over
// a for |a| >= 1 (an infinity gives a zero of its sign), the quotient never
// rounded. Outside its range each gives invalid.
Extended atan(Extended a, Status& status);
Extended atan_of_inverse(Extended a, Status& status);

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// Where long double is the x87 format itself: for differential tests and
// benchmarks against the hardware.
inline long double to_long_double(Extended x)
{
    long double value = 0;
    std::memcpy(&value, &x.significand, sizeof x.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof x.significand, &x.sign_exponent,
        sizeof x.sign_exponent);
    return value;
}

inline Extended from_long_double(long double value)
{
    Extended x;
    std::memcpy(&x.significand, &value, sizeof x.significand);
    std::memcpy(&x.sign_exponent, reinterpret_cast<const unsigned char*>(&value) + sizeof x.significand,
        sizeof x.sign_exponent);
    return x;
}
#endif

} // namespace vordel::runtime::soft
