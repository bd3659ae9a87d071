#include "runtime/numeric/soft_extended.h"

#include <array>
#include <cstring>

namespace vordel::runtime::soft {

namespace {

__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 s128;
using u64 = std::uint64_t;
using s64 = std::int64_t;

constexpr int max_exponent = 16383;
constexpr int min_exponent = -16382;
// In the word of bits below the 64 kept, the weight of half a unit.
constexpr u64 halfway = integer_bit;

constexpr int leading_zeros(u64 value)
{
    return __builtin_clzll(value);
}

constexpr int leading_zeros(u128 value)
{
    const auto high = static_cast<u64>(value >> 64);
    return high != 0 ? leading_zeros(high) : 64 + leading_zeros(static_cast<u64>(value));
}

// The full product of two words. Where the target has no 64 x 64 -> 128
// multiply (WebAssembly), the compiler would call a library routine for
// each; four 32 x 32 -> 64 products inline cost far less.
constexpr u128 wide_product(u64 a, u64 b)
{
#if defined(__wasm__)
    constexpr u64 low_half = 0xFFFFFFFF;
    const u64 p00 = (a & low_half) * (b & low_half);
    const u64 p01 = (a & low_half) * (b >> 32);
    const u64 p10 = (a >> 32) * (b & low_half);
    const u64 p11 = (a >> 32) * (b >> 32);
    const u64 middle = (p00 >> 32) + (p01 & low_half) + (p10 & low_half);
    const u64 high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    return static_cast<u128>(high) << 64 | (middle << 32 | (p00 & low_half));
#else
    return static_cast<u128>(a) * b;
#endif
}

// A double word shifted by 0 <= count < 128. WebAssembly has no
// double-word shift either, and the compiler would call a library routine
// for each; two word shifts inline cost less.
constexpr u128 shifted_left(u128 value, int count)
{
#if defined(__wasm__)
    const auto high = static_cast<u64>(value >> 64);
    const auto low = static_cast<u64>(value);
    if (count == 0) {
        return value;
    }
    if (count >= 64) {
        return static_cast<u128>(low << (count - 64)) << 64;
    }
    return static_cast<u128>(high << count | low >> (64 - count)) << 64 | (low << count);
#else
    return value << count;
#endif
}

constexpr u128 shifted_right(u128 value, int count)
{
#if defined(__wasm__)
    const auto high = static_cast<u64>(value >> 64);
    const auto low = static_cast<u64>(value);
    if (count == 0) {
        return value;
    }
    if (count >= 64) {
        return high >> (count - 64);
    }
    return static_cast<u128>(high >> count) << 64 | (low >> count | high << (64 - count));
#else
    return value >> count;
#endif
}

// The high word of the full product, floor(a * b / 2^64), for the series'
// steps in words. Where the target has no wide multiply, from 32-bit
// halves; for two's complement words the high halves are signed, so that no
// correction follows.
constexpr u64 high_product(u64 a, u64 b)
{
#if defined(__wasm__)
    constexpr u64 low_half = 0xFFFFFFFF;
    const u64 p00 = (a & low_half) * (b & low_half);
    const u64 p01 = (a & low_half) * (b >> 32);
    const u64 p10 = (a >> 32) * (b & low_half);
    const u64 middle = (p00 >> 32) + (p01 & low_half) + (p10 & low_half);
    return (a >> 32) * (b >> 32) + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
#else
    return static_cast<u64>(wide_product(a, b) >> 64);
#endif
}

constexpr s64 high_product(s64 a, s64 b)
{
#if defined(__wasm__)
    constexpr s64 low_half = 0xFFFFFFFF;
    const s64 a1 = a >> 32;
    const s64 b1 = b >> 32;
    const s64 a0 = a & low_half;
    const s64 b0 = b & low_half;
    // Neither sum can overflow: each product of a signed and an unsigned
    // half is below 2^63 - 2^32 in magnitude.
    const s64 t = a1 * b0 + static_cast<s64>(static_cast<u64>(a0) * static_cast<u64>(b0) >> 32);
    const s64 w = a0 * b1 + (t & low_half);
    return a1 * b1 + (t >> 32) + (w >> 32);
#else
    return static_cast<s64>(static_cast<s128>(a) * b >> 64);
#endif
}

constexpr Extended make(bool negative, int biased, u64 significand)
{
    return { significand, static_cast<std::uint16_t>((negative ? sign_bit : 0) | biased) };
}

constexpr Extended zero(bool negative)
{
    return make(negative, 0, 0);
}

constexpr Extended infinity(bool negative)
{
    return make(negative, exponent_mask, integer_bit);
}

// A finite nonzero value as significand * 2^(exponent - 63) with the
// integer bit set: denormals come out normalised, below the format's
// smallest exponent.
struct Unpacked {
    bool negative { false };
    int exponent { 0 };
    u64 significand { 0 };
};

constexpr Unpacked unpack(Extended x)
{
    const int biased = biased_exponent(x);
    if (biased != 0) {
        return { is_negative(x), biased - exponent_bias, x.significand };
    }
    const int shift = leading_zeros(x.significand);
    return { is_negative(x), min_exponent - shift, x.significand << shift };
}

constexpr bool rounds_up(u64 kept, u64 below)
{
    return round_up_bit(kept, below, halfway) != 0;
}

// Shifts the 128 bits hi:lo right by count >= 1, folding every bit shifted
// out into bit 0, so that lo still tells below, at or above half.
constexpr void shift_right_jam(u64& hi, u64& lo, int count)
{
    if (count >= 128) {
        lo = (hi | lo) != 0 ? 1 : 0;
        hi = 0;
        return;
    }
    u128 value = static_cast<u128>(hi) << 64 | lo;
    const bool lost = shifted_left(value, 128 - count) != 0;
    value = shifted_right(value, count) | (lost ? 1 : 0);
    hi = static_cast<u64>(value >> 64);
    lo = static_cast<u64>(value);
}

// Rounds (hi + lo / 2^64) * 2^(exponent - 63), hi with its top bit set, to
// the format: the one rounding of every operation. lo holds all that lies
// below the kept bits, any nonzero remainder folded into its low bits.
// Every range of exponents; round_pack below takes the normal one inline.
[[gnu::noinline]] Extended round_pack_any(bool negative, int exponent, u64 hi, u64 lo, Status& status)
{
    if (exponent >= min_exponent) {
        const bool inexact = lo != 0;
        if (rounds_up(hi, lo)) {
            ++hi;
            if (hi == 0) {
                hi = integer_bit;
                ++exponent;
            }
        }
        if (exponent > max_exponent) {
            status.raise(condition::overflow | condition::inexact);
            return infinity(negative);
        }
        if (inexact) {
            status.raise(condition::inexact);
        }
        return make(negative, exponent + exponent_bias, hi);
    }
    // The x87 judges tininess after rounding to 64 bits with an unbounded
    // exponent: a value just below the smallest normal that rounds up to it
    // is not tiny, though it is rounded at the denormals' precision.
    const bool tiny = !(exponent == min_exponent - 1 && hi == ~u64 { 0 } && lo >= halfway);
    shift_right_jam(hi, lo, min_exponent - exponent);
    const bool inexact = lo != 0;
    if (rounds_up(hi, lo)) {
        ++hi; // a carry into the integer bit makes the smallest normal
    }
    if (inexact) {
        status.raise(tiny ? condition::underflow | condition::inexact : condition::inexact);
    }
    return make(negative, (hi & integer_bit) != 0 ? 1 : 0, hi);
}

// The same, inline where the result is normal even after a carry out of
// the rounding, as nearly every result is.
[[gnu::always_inline]] inline Extended round_pack(bool negative, int exponent, u64 hi, u64 lo, Status& status)
{
    constexpr unsigned normal_range = max_exponent - min_exponent;
    if (static_cast<unsigned>(exponent - min_exponent) >= normal_range) {
        return round_pack_any(negative, exponent, hi, lo, status);
    }
    status.raise(inexact_if(lo != 0));
    // A carry out of the significand leaves it 0: 2^64 is the integer bit
    // of the next binade.
    const u64 carry = __builtin_add_overflow(hi, round_up_bit(hi, lo, halfway), &hi) ? 1 : 0;
    return make(negative, exponent + exponent_bias + static_cast<int>(carry), hi | carry << 63);
}

constexpr Extended quieted(Extended x)
{
    x.significand |= quiet_bit;
    return x;
}

Extended nan_result(Extended x, Status& status)
{
    if (is_signalling(x)) {
        status.raise(condition::invalid);
    }
    return quieted(x);
}

// Of two operands, at least one a NaN. Between two NaNs the x87 keeps the
// one with the larger significand as encoded, so a quiet NaN wins over a
// signalling one; between equal significands, the positive one.
Extended nan_result(Extended a, Extended b, Status& status)
{
    if (is_signalling(a) || is_signalling(b)) {
        status.raise(condition::invalid);
    }
    if (!is_nan(b)) {
        return quieted(a);
    }
    if (!is_nan(a)) {
        return quieted(b);
    }
    if (a.significand != b.significand) {
        return quieted(a.significand > b.significand ? a : b);
    }
    return quieted(is_negative(a) ? b : a);
}

Extended invalid_operation(Status& status)
{
    status.raise(condition::invalid);
    return indefinite;
}

void note_denormals(Extended a, Extended b, Status& status)
{
    if (is_denormal(a) || is_denormal(b)) {
        status.raise(condition::denormal);
    }
}

// Both normal and finite, as nearly every operand of the walk is: no other
// class to look for, nothing to normalise.
constexpr bool both_normal(Extended a, Extended b)
{
    constexpr unsigned normal_range = exponent_mask - 1;
    return static_cast<unsigned>(biased_exponent(a) - 1) < normal_range
        && static_cast<unsigned>(biased_exponent(b) - 1) < normal_range;
}

constexpr Unpacked unpack_normal(Extended x)
{
    return { is_negative(x), biased_exponent(x) - exponent_bias, x.significand };
}

// A significand times 2^63 as a double word, shifted right by distance
// with every bit shifted out folded into bit 0, in word shifts alone: below
// 64 no bit is lost.
constexpr u128 aligned(u64 significand, int distance)
{
    if (distance < 64) {
        return static_cast<u128>(significand >> 1 >> distance) << 64 | significand << (63 - distance);
    }
    if (distance < 128) {
        const int lost = distance - 63; // 1 to 64 bits
        return (significand >> 1 >> (lost - 1)) | ((significand << (64 - lost)) != 0 ? 1 : 0);
    }
    return 1;
}

// The sum of two finite nonzero values.
[[gnu::always_inline]] inline Extended add_unpacked(Unpacked x, Unpacked y, Status& status)
{
    // Ordered by selection, not a branch: which is the larger is as good
    // as random.
    const bool swap = x.exponent < y.exponent;
    const Unpacked first = x;
    x = swap ? y : x;
    y = swap ? first : y;
    // Both significands sit one bit below the top of 128, the smaller
    // shifted into place with its lost bits folded into bit 0. That keeps a
    // difference exact when the exponents are within one, and otherwise
    // leaves the folded bit far below where the rounding looks.
    const u128 larger = static_cast<u128>(x.significand) << 63;
    const u128 smaller = aligned(y.significand, x.exponent - y.exponent);
    if (x.negative == y.negative) {
        // At least 2^126: normalised by one shift at most.
        u128 sum = larger + smaller;
        const int shift = static_cast<int>(~(sum >> 127)) & 1;
        sum += sum & -static_cast<u128>(shift);
        return round_pack(
            x.negative, x.exponent + 1 - shift, static_cast<u64>(sum >> 64), static_cast<u64>(sum), status);
    }
    // Within one binade the smaller operand may be the larger in magnitude:
    // the difference's sign then flips, by a mask.
    const bool flipped = larger < smaller;
    const u128 flip = -static_cast<u128>(flipped);
    u128 sum = ((larger - smaller) ^ flip) - flip;
    const bool negative = x.negative != flipped;
    if (sum == 0) {
        return zero(false);
    }
    const int shift = leading_zeros(sum);
    sum = shifted_left(sum, shift);
    return round_pack(
        negative, x.exponent + 1 - shift, static_cast<u64>(sum >> 64), static_cast<u64>(sum), status);
}

// The operations' other classes of operands, out of line: inline, each
// call of an operation would hold a second copy of its arithmetic for them.
[[gnu::noinline]] Extended add_other_classes(Extended a, Extended b, bool negate_b, Status& status)
{
    if (is_nan(a) || is_nan(b)) {
        return nan_result(a, b, status);
    }
    if (negate_b) {
        b = negated(b);
    }
    note_denormals(a, b, status);
    if (is_infinite(a)) {
        return is_infinite(b) && is_negative(a) != is_negative(b) ? invalid_operation(status) : a;
    }
    if (is_infinite(b)) {
        return b;
    }
    if (is_zero(a)) {
        return is_zero(b) ? zero(is_negative(a) && is_negative(b)) : b;
    }
    if (is_zero(b)) {
        return a;
    }
    return add_unpacked(unpack(a), unpack(b), status);
}

// Out of line, though the other operations are inlined where the program is
// optimised whole: the walk adds more than it does anything else, and a copy
// at each addition crowded the instruction cache, which cost far more than
// the calls.
[[gnu::noinline]] Extended add_signed(Extended a, Extended b, bool negate_b, Status& status)
{
    return both_normal(a, b)
        ? add_unpacked(unpack_normal(a), unpack_normal(negate_b ? negated(b) : b), status)
        : add_other_classes(a, b, negate_b, status);
}

// floor(n / d) and its remainder, for n / d below 2^64: two steps of 32
// bits, each from one 64-bit division (the long division of two digits in
// base 2^32, the divisor normalised), where a 128-bit division would be a
// library routine working a bit at a time on some targets.
u64 divide_wide(u128 n, u64 d, u64& remainder)
{
#if defined(__x86_64__)
    // The processor divides a double word by a word itself.
    u64 quotient = 0;
    asm("divq %[d]"
        : "=a"(quotient), "=d"(remainder)
        : "a"(static_cast<u64>(n)), "d"(static_cast<u64>(n >> 64)), [d] "rm"(d)
        : "cc");
    return quotient;
#else
    constexpr u64 low_half = 0xFFFFFFFF;
    const int shift = leading_zeros(d);
    d <<= shift;
    n = shifted_left(n, shift);
    const auto high = static_cast<u64>(n >> 64);
    const auto low = static_cast<u64>(n);
    const u64 divisor_high = d >> 32;
    const u64 divisor_low = d & low_half;
    // Each estimate from the divisor's top half is at most two too large.
    const auto digit = [&](u64 dividend, u64 next) {
        u64 q = dividend / divisor_high;
        u64 rest = dividend - q * divisor_high;
        while ((q >> 32) != 0 || q * divisor_low > (rest << 32 | next)) {
            --q;
            rest += divisor_high;
            if ((rest >> 32) != 0) {
                break;
            }
        }
        return q;
    };
    const u64 q1 = digit(high, low >> 32);
    const u64 middle = (high << 32 | low >> 32) - q1 * d;
    const u64 q0 = digit(middle, low & low_half);
    remainder = ((middle << 32 | (low & low_half)) - q0 * d) >> shift;
    return q1 << 32 | q0;
#endif
}

// How a binary32 or binary64 store rounds.
struct Narrow {
    int precision { 0 };
    int min_exponent { 0 };
    int max_exponent { 0 };
    int sign_position { 0 };
};
constexpr Narrow binary32 { 24, -126, 127, 31 };
constexpr Narrow binary64 { 53, -1022, 1023, 63 };

// value >> count rounded to nearest even, count >= 1.
constexpr u64 round_right(u64 value, int count, bool& inexact)
{
    if (count > 64) {
        inexact = value != 0;
        return 0;
    }
    const u64 kept = count == 64 ? 0 : value >> count;
    const u64 rest = count == 64 ? value : value & ((u64 { 1 } << count) - 1);
    const u64 half = u64 { 1 } << (count - 1);
    inexact = rest != 0;
    return kept + round_up_bit(kept, rest, half);
}

u64 narrow(Extended x, const Narrow& format, Status& status)
{
    const int mantissa = format.precision - 1;
    const int bias = format.max_exponent;
    const u64 sign = is_negative(x) ? u64 { 1 } << format.sign_position : 0;
    const u64 all_ones = static_cast<u64>(2 * bias + 1) << mantissa;
    if (is_nan(x)) {
        // The fraction's top bits, quieted.
        return sign | all_ones | nan_result(x, status).significand << 1 >> (64 - mantissa);
    }
    if (is_infinite(x)) {
        return sign | all_ones;
    }
    if (is_zero(x)) {
        return sign;
    }
    const Unpacked u = unpack(x);
    bool inexact = false;
    if (u.exponent >= format.min_exponent) {
        u64 kept = round_right(u.significand, 64 - format.precision, inexact);
        int exponent = u.exponent;
        if ((kept >> format.precision) != 0) {
            kept >>= 1;
            ++exponent;
        }
        if (exponent > format.max_exponent) {
            status.raise(condition::overflow | condition::inexact);
            return sign | all_ones;
        }
        if (inexact) {
            status.raise(condition::inexact);
        }
        return sign | static_cast<u64>(exponent + bias) << mantissa | (kept & ((u64 { 1 } << mantissa) - 1));
    }
    bool unused = false;
    const bool tiny = !(u.exponent == format.min_exponent - 1
        && (round_right(u.significand, 64 - format.precision, unused) >> format.precision) != 0);
    const u64 kept
        = round_right(u.significand, 64 - format.precision + format.min_exponent - u.exponent, inexact);
    if (inexact) {
        status.raise(tiny ? condition::underflow | condition::inexact : condition::inexact);
    }
    // A carry out of the denormals lands in the exponent field as 1: the
    // smallest normal.
    return sign | kept;
}

// ---------------------------------------------------------------------------
// Fixed-point arithmetic for the functions. A fixed-point number is an
// integer standing for itself times 2^-q ("Q126" names q = 126). A product
// keeps the high 128 bits of the 256, so mul_high of a Qa and a Qb number is
// a Q(a + b - 128) number, low by less than one unit.

constexpr u128 mul_high(u128 a, u128 b)
{
    const auto a1 = static_cast<u64>(a >> 64);
    const auto a0 = static_cast<u64>(a);
    const auto b1 = static_cast<u64>(b >> 64);
    const auto b0 = static_cast<u64>(b);
    const u128 high = wide_product(a1, b1);
    const u128 cross1 = wide_product(a1, b0);
    const u128 cross0 = wide_product(a0, b1);
    const u128 low = wide_product(a0, b0);
    const u128 middle = (low >> 64) + static_cast<u64>(cross1) + static_cast<u64>(cross0);
    return high + (cross1 >> 64) + (cross0 >> 64) + (middle >> 64);
}

// All ones for a negative number, else zero. The signs of the functions'
// fixed-point values are as good as random, so their corrections go by
// masks, not branches.
constexpr u128 sign_mask(s128 value)
{
    return static_cast<u128>(value >> 127);
}

constexpr u128 magnitude_of(s128 value)
{
    const u128 mask = sign_mask(value);
    return (static_cast<u128>(value) ^ mask) - mask;
}

// The magnitude given the sign of mask (from sign_mask).
constexpr s128 with_sign(u128 magnitude, u128 mask)
{
    return static_cast<s128>((magnitude ^ mask) - mask);
}

// The same for two's complement numbers: the unsigned high half, corrected
// for each negative factor (floor of the exact product).
constexpr s128 mul_high(s128 a, s128 b)
{
    const u128 high = mul_high(static_cast<u128>(a), static_cast<u128>(b));
    return static_cast<s128>(
        high - (static_cast<u128>(b) & sign_mask(a)) - (static_cast<u128>(a) & sign_mask(b)));
}

// The same for a two's complement a and a b that is never negative: one
// correction fewer.
constexpr s128 mul_high(s128 a, u128 b)
{
    return static_cast<s128>(mul_high(static_cast<u128>(a), b) - (b & sign_mask(a)));
}

// mul_high of a and b * 2^64 for a word b, that is floor(a * b / 2^64):
// two word products instead of four.
constexpr u128 mul_word_high(u128 a, u64 b)
{
    return wide_product(static_cast<u64>(a >> 64), b) + (wide_product(static_cast<u64>(a), b) >> 64);
}

// The same for two's complement numbers, corrected for each negative factor.
constexpr s128 mul_word_high(s128 a, s64 b)
{
    const u128 high = mul_word_high(static_cast<u128>(a), static_cast<u64>(b));
    return static_cast<s128>(high - ((static_cast<u128>(static_cast<u64>(b)) << 64) & sign_mask(a))
        - (static_cast<u128>(a) & sign_mask(b)));
}

// floor(p * 2^128 / q) for p < q < 2^64, in two steps of 64 bits.
constexpr u128 ratio_q128(u64 p, u64 q)
{
    const u128 scaled = static_cast<u128>(p) << 64;
    return (scaled / q) << 64 | ((scaled % q) << 64) / q;
}

// floor((hi * 2^128 + lo) / d) for hi < d, one bit at a time: for the
// constants below, which the compiler works out.
constexpr u128 divide_long(u128 hi, u128 lo, u128 d)
{
    u128 quotient = 0;
    for (int bit = 0; bit < 128; ++bit) {
        const bool carry = (hi >> 127) != 0;
        hi = hi << 1 | lo >> 127;
        lo <<= 1;
        quotient <<= 1;
        if (carry || hi >= d) {
            hi -= d;
            quotient |= 1;
        }
    }
    return quotient;
}

// ---------------------------------------------------------------------------
// The functions' constants, derived when the unit is compiled from series
// whose every term is truncated to 2^-128 (tables good to about 2^-118).

// atanh(p / q) in Q128, for p / q <= 1/3: sum of z^(2k+1) / (2k+1).
constexpr u128 atanh_q128(u64 p, u64 q)
{
    const u128 z = ratio_q128(p, q);
    const u128 z2 = mul_high(z, z);
    u128 power = z;
    u128 sum = z;
    for (u64 k = 1; power != 0; ++k) {
        power = mul_high(power, z2);
        sum += power / (2 * k + 1);
    }
    return sum;
}

// ln 2 = 2 atanh(1/3), and its inverse.
constexpr u128 ln2_q128 = atanh_q128(1, 3) << 1;
constexpr u128 log2e_q127 = divide_long(u128 { 1 } << 127, 0, ln2_q128);

// atan(i/64) by Euler's series, which converges for every i here: with
// y = x^2 / (1 + x^2), atan x = x / (1 + x^2) * sum of a_k, a_0 = 1 and
// a_k+1 = a_k * y * (2k + 2) / (2k + 3).
constexpr u128 atan_q126(u64 i)
{
    const u64 denominator = 4096 + i * i;
    const u128 y = ratio_q128(i * i, denominator);
    u128 term = u128 { 1 } << 126;
    u128 sum = term;
    for (u64 k = 0; term != 0; ++k) {
        const u128 scaled = mul_high(term, y);
        term = scaled - scaled / (2 * k + 3);
        sum += term;
    }
    return mul_high(sum, ratio_q128(64 * i, denominator));
}

constexpr u128 half_pi_q126 = atan_q126(64) << 1;

// The nearest Extended to a positive Qq number: to check the constants.
constexpr Extended nearest(u128 value, int q)
{
    const int shift = leading_zeros(value);
    value <<= shift;
    auto hi = static_cast<u64>(value >> 64);
    int exponent = 127 - shift - q;
    if (rounds_up(hi, static_cast<u64>(value))) {
        ++hi;
        if (hi == 0) {
            hi = integer_bit;
            ++exponent;
        }
    }
    return make(false, exponent + exponent_bias, hi);
}

static_assert(nearest(ln2_q128, 128) == ln2, "ln 2 from its series agrees with the constant");
static_assert(nearest(half_pi_q126, 126) == half_pi, "pi/2 from its series agrees with the constant");

// log2: x = 2^e * m, m in [1, 2), is split at the nearest of 129 points
// 1 + i/128 by a 17-bit c_i = C_i / 2^16 close to 1 / (1 + i/128):
// log2 x = e + log2(1/c_i) + log2(1 + r), r = m c_i - 1 exactly, |r| <= 2^-8 + 2^-16.
constexpr int log_points = 128;
constexpr auto log_c = [] {
    std::array<u64, log_points + 1> c {};
    for (u64 i = 0; i <= log_points; ++i) {
        c[i] = ((u64 { 1 } << 24) / (128 + i) + 1) / 2;
    }
    return c;
}();
// log2(1 / c_i) in Q127; the ends are exact.
constexpr auto log_inverse_c = [] {
    std::array<u128, log_points + 1> l {};
    for (std::size_t i = 1; i < log_points; ++i) {
        const u64 c = log_c[i];
        l[i] = mul_high(atanh_q128((u64 { 1 } << 16) - c, (u64 { 1 } << 16) + c) << 1, log2e_q127);
    }
    l[log_points] = u128 { 1 } << 127;
    return l;
}();
static_assert(log_c[0] == 1 << 16 && log_c[log_points] == 1 << 15);

// log2(1 + r) = r * T(r), T(r) = (1/ln 2) * sum of (-r)^n / (n + 1). Terms
// up to n = 11; the next is below 2^-99. t0..t2 in Q126, the rest in
// 64-bit Q63, whose error is multiplied by |r|^3 < 2^-23.9.
constexpr int log_terms = 12;
constexpr auto log_t = [] {
    std::array<s128, 3> t {};
    for (int n = 0; n < 3; ++n) {
        const auto magnitude = static_cast<s128>((log2e_q127 >> 1) / static_cast<u64>(n + 1));
        t[n] = n % 2 == 0 ? magnitude : -magnitude;
    }
    return t;
}();
constexpr auto log_t64 = [] {
    std::array<s64, log_terms> t {};
    for (int n = 3; n < log_terms; ++n) {
        const auto magnitude = static_cast<s64>((log2e_q127 / static_cast<u64>(n + 1)) >> 64);
        t[n] = n % 2 == 0 ? magnitude : -magnitude;
    }
    return t;
}();

// exp2m1: f = j/64 + g, |g| <= 1/128, and 2^f - 1 = d_j + (1 + d_j)(2^g - 1)
// with d_j = 2^(j/64) - 1 (Q128, j = -32..32) and 2^g - 1 = g * P(g),
// P(g) = sum of ln2^(n+1) g^n / (n + 1)!. Terms up to n = 9: the next is
// below 2^-100. p0..p2 in Q127, the rest in 64-bit Q69.
constexpr int exp_points = 32;
constexpr auto exp_d = [] {
    std::array<s128, 2 * exp_points + 1> d {};
    for (int j = -exp_points; j <= exp_points; ++j) {
        const s128 x = static_cast<s128>(ln2_q128 >> 6) * j;
        s128 term = x;
        s128 sum = x;
        for (int n = 2; term != 0; ++n) {
            term = mul_high(term, x) / n;
            sum += term;
        }
        d[static_cast<std::size_t>(j + exp_points)] = sum;
    }
    return d;
}();
constexpr int exp_terms = 10;
constexpr auto exp_p = [] {
    std::array<u128, exp_terms> p {};
    p[0] = ln2_q128 >> 1;
    for (int n = 1; n < exp_terms; ++n) {
        p[n] = mul_high(p[n - 1], ln2_q128) / static_cast<u64>(n + 1);
    }
    return p;
}();

// atan: |a| <= 1 is split at c = i/64 nearest a, atan a = atan c +
// atan((a - c) / (1 + ac)); atan(1/a) for |a| >= 1 is split the same way at
// c nearest 1/a, atan c + atan((1 - ac) / (a + c)). Either way |u| <= 2^-7 (+ 2^-31 from choosing
// i from a truncated a), and atan u = u * S(u^2) with S(s) = sum of
// (-s)^k / (2k + 1), terms up to k = 6 (the next is below 2^-101, times u).
constexpr int atan_points = 64;
constexpr auto atan_table = [] {
    std::array<u128, atan_points + 1> t {};
    for (std::size_t i = 1; i <= atan_points; ++i) {
        t[i] = atan_q126(i);
    }
    return t;
}();
constexpr int atan_terms = 7;

// ---------------------------------------------------------------------------
// The functions' arithmetic.

// A function's result, magnitude * 2^-q: an approximation of a value that
// is not representable, so the low bit is forced on to make the rounding see
// it inexact (and a tiny one underflow) whatever its bits happen to be.
// Inline in each function, where its shift and exponent fold into the
// function's own.
[[gnu::always_inline]] inline Extended pack_approximation(
    bool negative, u128 magnitude, int q, Status& status)
{
    const int shift = leading_zeros(magnitude);
    magnitude = shifted_left(magnitude, shift);
    return round_pack(negative, 127 - shift - q, static_cast<u64>(magnitude >> 64),
        static_cast<u64>(magnitude) | 1, status);
}

// |x| as Q128 (bits below 2^-128 dropped), for |x| < 1.
u128 fixed_q128(const Unpacked& u)
{
    const int shift = u.exponent + 65;
    if (shift >= 0) {
        return shifted_left(u.significand, shift);
    }
    return shift > -64 ? u128 { u.significand >> -shift } : 0;
}

// T(r) in Q126 for r in Q128 and in 64-bit Q70.
s128 log_series(s128 r, s64 r70)
{
    s64 inner = log_t64[log_terms - 1];
    // Unrolled: a step is a multiply and an add, no more than the loop's
    // own count and jump.
#pragma GCC unroll 16
    for (int n = log_terms - 2; n >= 3; --n) {
        inner = log_t64[static_cast<std::size_t>(n)] + (high_product(inner, r70) >> 6);
    }
    s128 sum = log_t[2] + (mul_word_high(r, inner) >> 1);
    // Here sum is about 1/(3 ln 2), and below about -1/(2 ln 2).
    sum = log_t[1] + mul_high(r, static_cast<u128>(sum));
    return log_t[0] + mul_high(r, sum);
}

// P(g) in Q127 for g in Q128, |g| <= 2^-7; times_g(x) is mul_high(g, x),
// however the caller forms it.
template <class TimesG>
s128 exp_series(s128 g, TimesG times_g)
{
    const auto g69 = static_cast<s64>(g >> 59);
    auto inner = static_cast<s64>(exp_p[exp_terms - 1] >> 58);
    // Unrolled, as the logarithm's series is.
#pragma GCC unroll 16
    for (int n = exp_terms - 2; n >= 3; --n) {
        inner = static_cast<s64>(exp_p[static_cast<std::size_t>(n)] >> 58) + (high_product(inner, g69) >> 5);
    }
    s128 sum = static_cast<s128>(exp_p[2]) + (mul_word_high(g, inner) >> 6);
    sum = static_cast<s128>(exp_p[1]) + times_g(sum);
    return static_cast<s128>(exp_p[0]) + times_g(sum);
}

// S(s) in Q126 for s = u^2 in Q128, s < 2^-13.9. c2..c6 in 64-bit Q63.
u128 atan_series(u128 s)
{
    const auto s76 = static_cast<u64>(s >> 52);
    u64 inner = (u64 { 1 } << 63) / (2 * atan_terms - 1);
    // Unrolled, as the logarithm's series is.
#pragma GCC unroll 16
    for (int k = atan_terms - 2; k >= 2; --k) {
        inner = (u64 { 1 } << 63) / static_cast<u64>(2 * k + 1) - (high_product(inner, s76) >> 12);
    }
    const u128 sum = (u128 { 1 } << 126) / 3 - (mul_word_high(s, inner) >> 1);
    return (u128 { 1 } << 126) - mul_high(s, sum);
}

// atan u in Q126 for u in Q128, |u| <= 2^-6.9.
s128 atan_small(s128 u)
{
    const u128 magnitude = magnitude_of(u);
    return mul_high(u, atan_series(mul_high(magnitude, magnitude)));
}

// 1/d in Q126 for d = dn * 2^-128 in [1/2, 1): a 64-bit first guess, then
// one Newton step, which squares its relative error (below 2^-61) and
// leaves about 2^-122.
u128 reciprocal_q126(u128 dn)
{
    const auto dh = static_cast<u64>(dn >> 64);
    u64 unused = 0;
    const u64 guess_word = divide_wide(u128 { 1 } << 126, dh, unused);
    const u128 guess = static_cast<u128>(guess_word) << 64;
    const auto error = static_cast<s128>((u128 { 1 } << 126) - mul_word_high(dn, guess_word));
    const u128 correction = mul_word_high(magnitude_of(error) << 2, guess_word);
    return guess + static_cast<u128>(with_sign(correction, sign_mask(error)));
}

// n / d in Q128 for integers with |n / d| < 2^-6.
s128 quotient_q128(s128 n, u128 d)
{
    const int shift = leading_zeros(d);
    const u128 inverse = reciprocal_q126(shifted_left(d, shift));
    const u128 magnitude = magnitude_of(n);
    const u128 q = mul_high(shifted_left(magnitude, shift + 2), inverse);
    return with_sign(q, sign_mask(n));
}

} // namespace

Extended add(Extended a, Extended b, Status& status)
{
    return add_signed(a, b, false, status);
}

Extended sub(Extended a, Extended b, Status& status)
{
    return add_signed(a, b, true, status);
}

// The product of two finite nonzero values.
[[gnu::always_inline]] inline Extended mul_unpacked(Unpacked x, Unpacked y, Status& status)
{
    u128 product = wide_product(x.significand, y.significand);
    // At least 2^126: normalised by one shift at most, made by a mask, as
    // whether it is needed is as good as random.
    const int shift = static_cast<int>(~(product >> 127)) & 1;
    product += product & -static_cast<u128>(shift);
    return round_pack(x.negative != y.negative, x.exponent + y.exponent + 1 - shift,
        static_cast<u64>(product >> 64), static_cast<u64>(product), status);
}

[[gnu::noinline]] Extended mul_other_classes(Extended a, Extended b, Status& status)
{
    if (is_nan(a) || is_nan(b)) {
        return nan_result(a, b, status);
    }
    const bool negative = is_negative(a) != is_negative(b);
    if ((is_zero(a) && is_infinite(b)) || (is_infinite(a) && is_zero(b))) {
        return invalid_operation(status);
    }
    note_denormals(a, b, status);
    if (is_infinite(a) || is_infinite(b)) {
        return infinity(negative);
    }
    if (is_zero(a) || is_zero(b)) {
        return zero(negative);
    }
    return mul_unpacked(unpack(a), unpack(b), status);
}

Extended mul(Extended a, Extended b, Status& status)
{
    return both_normal(a, b) ? mul_unpacked(unpack_normal(a), unpack_normal(b), status)
                             : mul_other_classes(a, b, status);
}

// The quotient of two finite nonzero values.
[[gnu::always_inline]] inline Extended div_unpacked(Unpacked x, Unpacked y, Status& status)
{
    // The dividend placed so that the quotient has exactly 64 bits; the
    // remainder against half the divisor tells the rounding.
    const bool shifted = x.significand < y.significand;
    const u128 dividend = static_cast<u128>(x.significand) << 63 << (shifted ? 1 : 0);
    u64 remainder = 0;
    const u64 quotient = divide_wide(dividend, y.significand, remainder);
    const u64 rest = y.significand - remainder;
    // Half or more of the divisor sets the top bit, anything but exactly
    // half (or nothing) the low bit; by comparisons, not branches.
    const u64 below = static_cast<u64>(remainder >= rest) << 63
        | static_cast<u64>((remainder != rest) & (remainder != 0));
    return round_pack(
        x.negative != y.negative, x.exponent - y.exponent - (shifted ? 1 : 0), quotient, below, status);
}

[[gnu::noinline]] Extended div_other_classes(Extended a, Extended b, Status& status)
{
    if (is_nan(a) || is_nan(b)) {
        return nan_result(a, b, status);
    }
    const bool negative = is_negative(a) != is_negative(b);
    if ((is_zero(a) && is_zero(b)) || (is_infinite(a) && is_infinite(b))) {
        return invalid_operation(status);
    }
    if (is_zero(b)) {
        // Raised for a finite dividend alone, and then without denormal.
        if (!is_infinite(a)) {
            status.raise(condition::zero_divide);
        }
        return infinity(negative);
    }
    note_denormals(a, b, status);
    if (is_infinite(a)) {
        return infinity(negative);
    }
    if (is_infinite(b) || is_zero(a)) {
        return zero(negative);
    }
    return div_unpacked(unpack(a), unpack(b), status);
}

Extended div(Extended a, Extended b, Status& status)
{
    return both_normal(a, b) ? div_unpacked(unpack_normal(a), unpack_normal(b), status)
                             : div_other_classes(a, b, status);
}

Extended from_unusual_float(float value, Status& status)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 31) != 0;
    const int biased = static_cast<int>(bits >> 23) & 0xFF;
    const u64 fraction = bits & 0x7FFFFF;
    if (biased == 0xFF) {
        return fraction == 0
            ? infinity(negative)
            : nan_result(make(negative, exponent_mask, integer_bit | fraction << 40), status);
    }
    if (biased == 0) {
        if (fraction == 0) {
            return zero(negative);
        }
        status.raise(condition::denormal);
        const int shift = leading_zeros(fraction);
        return make(negative, -86 - shift + exponent_bias, fraction << shift);
    }
    return from_normal_float(bits);
}

Extended from_unusual_double(double value, Status& status)
{
    u64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    const u64 fraction = bits & 0xFFFFFFFFFFFFFULL;
    if (biased == 0x7FF) {
        return fraction == 0
            ? infinity(negative)
            : nan_result(make(negative, exponent_mask, integer_bit | fraction << 11), status);
    }
    if (biased == 0) {
        if (fraction == 0) {
            return zero(negative);
        }
        status.raise(condition::denormal);
        const int shift = leading_zeros(fraction);
        return make(negative, -1011 - shift + exponent_bias, fraction << shift);
    }
    return from_normal_double(bits);
}

Extended from_int32(std::int32_t value)
{
    if (value == 0) {
        return zero(false);
    }
    const bool negative = value < 0;
    const u64 magnitude = negative ? 0 - static_cast<u64>(static_cast<s64>(value)) : static_cast<u64>(value);
    const int shift = leading_zeros(magnitude);
    return make(negative, 63 - shift + exponent_bias, magnitude << shift);
}

float to_float_out_of_line(Extended x, Status& status)
{
    const auto bits = static_cast<std::uint32_t>(narrow(x, binary32, status));
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double to_double(Extended x, Status& status)
{
    const u64 bits = narrow(x, binary64, status);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::int32_t to_int32(Extended x, Status& status)
{
    constexpr std::int32_t integer_indefinite = INT32_MIN;
    if (!is_finite(x)) {
        status.raise(condition::invalid);
        return integer_indefinite;
    }
    if (is_zero(x)) {
        return 0;
    }
    const Unpacked u = unpack(x);
    if (u.exponent > 62) {
        status.raise(condition::invalid);
        return integer_indefinite;
    }
    bool inexact = false;
    const u64 magnitude = round_right(u.significand, 63 - u.exponent, inexact);
    if (magnitude > (u.negative ? u64 { 0x80000000 } : u64 { 0x7FFFFFFF })) {
        status.raise(condition::invalid);
        return integer_indefinite;
    }
    if (inexact) {
        status.raise(condition::inexact);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(u.negative ? 0 - magnitude : magnitude));
}

Extended round_to_integer(Extended x, Status& status)
{
    if (is_nan(x)) {
        return nan_result(x, status);
    }
    if (is_infinite(x) || is_zero(x)) {
        return x;
    }
    note_denormals(x, x, status);
    const Unpacked u = unpack(x);
    if (u.exponent >= 63) {
        return x;
    }
    bool inexact = false;
    const u64 magnitude = round_right(u.significand, 63 - u.exponent, inexact);
    if (inexact) {
        status.raise(condition::inexact);
    }
    if (magnitude == 0) {
        return zero(u.negative);
    }
    const int shift = leading_zeros(magnitude);
    return make(u.negative, 63 - shift + exponent_bias, magnitude << shift);
}

Extended scale(Extended x, int n, Status& status)
{
    if (is_nan(x)) {
        return nan_result(x, status);
    }
    if (is_infinite(x) || is_zero(x)) {
        return x;
    }
    note_denormals(x, x, status);
    // Past this every result is an overflow or rounds to zero alike.
    constexpr int reach = 1 << 16;
    const int step = n > reach ? reach : n < -reach ? -reach : n;
    const Unpacked u = unpack(x);
    return round_pack(u.negative, u.exponent + step, u.significand, 0, status);
}

namespace {

// The power's steps one by one, for a t that is not a normal value of
// magnitude below 2^15.
Extended exp2_by_operations(Extended t, Status& status)
{
    const Extended n = round_to_integer(t, status);
    const Extended f = sub(t, n, status);
    Extended r = add(one, exp2m1(magnitude(f), status), status);
    if (is_negative(f) && !is_zero(f)) {
        r = div(one, r, status);
    }
    return scale(r, to_int32(n, status), status);
}

} // namespace

Extended exp2(Extended t, Status& status)
{
    constexpr int largest_exponent = 14;
    const Unpacked u = unpack_normal(t);
    if (biased_exponent(t) == 0 || u.exponent > largest_exponent) {
        return exp2_by_operations(t, status);
    }
    // n = t rounded, and f = t - n exactly: t's bits below the units
    // position, less one unit where n rounded up. Below 1/2, n is a zero.
    std::int32_t n = 0;
    Extended f = t;
    if (u.exponent >= -1) {
        const int fraction_bits = 63 - u.exponent; // 49 to 64
        bool inexact = false;
        const u64 rounded = round_right(u.significand, fraction_bits, inexact);
        status.raise(inexact_if(inexact));
        const u64 fraction_mask = ~u64 { 0 } >> (64 - fraction_bits);
        const u64 below = u.significand & fraction_mask;
        const bool rounded_up = rounded != (fraction_bits == 64 ? 0 : u.significand >> fraction_bits);
        const u64 difference = rounded_up ? (0 - below) & fraction_mask : below;
        n = static_cast<std::int32_t>(u.negative ? 0 - rounded : rounded);
        if (difference == 0) {
            f = zero(false);
        } else {
            const int shift = leading_zeros(difference);
            f = make(u.negative != rounded_up, u.exponent - shift + exponent_bias, difference << shift);
        }
    } else {
        status.raise(condition::inexact);
    }
    const Extended e = exp2m1(magnitude(f), status);
    // 1 + e for a normal e below 1, as the addition forms it, but for what
    // is known here: the sum is below 2, so its top bit is the units bit,
    // one place below where the aligned operands leave it.
    Extended r = one;
    if (both_normal(e, e) && biased_exponent(e) < exponent_bias) {
        const u128 sum
            = ((u128 { integer_bit } << 63) + aligned(e.significand, exponent_bias - biased_exponent(e)))
            << 1;
        r = round_pack(false, 0, static_cast<u64>(sum >> 64), static_cast<u64>(sum), status);
    } else {
        r = add(one, e, status);
    }
    if (is_negative(f)) {
        r = div(one, r, status);
    }
    return scale(r, n, status);
}

// The functions stay out of line even where the program is optimised as
// one whole: the walk, flattened, would otherwise hold a copy of each at
// every call, for two points at a time, far more code than the instruction
// cache holds, while a call costs little beside a function's work.

// Accuracy: r and e + log2(1/c_i) are exact, the table good to 2^-118 and
// T(r) to 2^-86 (the Q63 tail), every product low by at most 2^-126. Near 1
// (e + log2(1/c_i) = 0) the result r * T(r) is formed relative to r;
// elsewhere |log2 x| >= 2^-8.5 and the Q111 sum is good to 2^-85 relative.
// The one rounding then gives within 0.5 + 2^-20 ulp.
[[gnu::noinline]] Extended log2(Extended x, Status& status)
{
    if (is_nan(x)) {
        return nan_result(x, status);
    }
    if (is_zero(x)) {
        status.raise(condition::zero_divide);
        return infinity(true);
    }
    if (is_negative(x)) {
        return invalid_operation(status);
    }
    if (is_infinite(x)) {
        return x;
    }
    note_denormals(x, x, status);
    const Unpacked u = unpack(x);
    if (u.significand == integer_bit) {
        return from_int32(u.exponent);
    }
    const auto i = static_cast<std::size_t>(((u.significand >> 55) + 1) >> 1) - 128;
    const s128 r79 = static_cast<s128>(wide_product(u.significand, log_c[i])) - (s128 { 1 } << 79);
    const s128 r = r79 * (s128 { 1 } << 49);
    const s128 t = log_series(r, static_cast<s64>(r79 >> 9));
    // One branch on the whole test: its parts are as good as random.
    const bool near_one = ((u.exponent == 0) & (i == 0)) | ((u.exponent == -1) & (i == log_points));
    if (near_one) {
        const bool negative = r79 < 0;
        const u128 magnitude = negative ? -static_cast<u128>(r79) : static_cast<u128>(r79);
        const int shift = leading_zeros(magnitude);
        return pack_approximation(
            negative, mul_high(shifted_left(magnitude, shift), static_cast<u128>(t)), 77 + shift, status);
    }
    const s128 sum = static_cast<s128>(u.exponent) * (s128 { 1 } << 111)
        + static_cast<s128>(log_inverse_c[i] >> 16) + (mul_high(r, static_cast<u128>(t)) >> 15);
    const bool negative = sum < 0;
    return pack_approximation(negative, magnitude_of(sum), 111, status);
}

// Accuracy: g is exact; P(g) is good to 2^-88 (the Q69 tail times g^3) and
// d_j to 2^-120. For j = 0 the result g * P(g) is formed relative to g;
// otherwise |2^f - 1| >= 2^-7.6 and the Q127 sum is good to 2^-87 relative.
// The one rounding then gives within 0.5 + 2^-22 ulp.
[[gnu::noinline]] Extended exp2m1(Extended f, Status& status)
{
    if (is_nan(f)) {
        return nan_result(f, status);
    }
    if (is_zero(f)) {
        return f;
    }
    const Unpacked u = unpack(f);
    if (!is_finite(f) || u.exponent > -1 || (u.exponent == -1 && u.significand != integer_bit)) {
        return invalid_operation(status);
    }
    note_denormals(f, f, status);
    // j = |f| * 64 rounded; zero below 1/128.
    const u64 j = u.exponent >= -7 ? ((u.significand >> (56 - u.exponent)) + 1) >> 1 : 0;
    if (j == 0) {
        const s128 g = u.negative ? -static_cast<s128>(fixed_q128(u)) : static_cast<s128>(fixed_q128(u));
        const auto p = static_cast<u128>(exp_series(g, [g](s128 x) { return mul_high(g, x); }));
        return pack_approximation(u.negative, mul_word_high(p, u.significand), 126 - u.exponent, status);
    }
    // |f| - j/64 wraps through the top bit exactly as two's complement would.
    const auto g_magnitude = static_cast<s128>(fixed_q128(u) - (static_cast<u128>(j) << 122));
    const s128 g = u.negative ? -g_magnitude : g_magnitude;
    // Here f is at least 2^-7 and so g a multiple of 2^58: a product by g is
    // one by the word g / 2^58, but for g = 2^121, which no word holds.
    const auto times_g = [g](s128 x) {
        return g != s128 { 1 } << 121 ? mul_word_high(x, static_cast<s64>(g >> 58)) >> 6 : mul_high(g, x);
    };
    const s128 g_p = times_g(exp_series(g, times_g));
    const s128 d = exp_d[static_cast<std::size_t>(
        exp_points + (u.negative ? -static_cast<s64>(j) : static_cast<s64>(j)))];
    const s128 sum = (d >> 1) + g_p + mul_high(d, g_p);
    const bool negative = sum < 0;
    return pack_approximation(negative, magnitude_of(sum), 127, status);
}

// Accuracy: the split's quotient u is good to 2^-120 absolute, S to 2^-90
// (the Q63 tail times u^4) and so atan u to 2^-97, the table to 2^-118.
// Below 1/128 the result a * S(a^2) is formed relative to a; above it
// |atan a| >= 2^-7.1 and the Q126 sum is good to 2^-89 relative. The one
// rounding then gives within 0.5 + 2^-25 ulp.
[[gnu::noinline]] Extended atan(Extended a, Status& status)
{
    if (is_nan(a)) {
        return nan_result(a, status);
    }
    if (is_zero(a)) {
        return a;
    }
    const Unpacked u = unpack(a);
    const int e = u.exponent;
    const u64 m = u.significand;
    if (!is_finite(a) || e > 0 || (e == 0 && m != integer_bit)) {
        return invalid_operation(status);
    }
    note_denormals(a, a, status);
    if (e <= -8) {
        const u128 fixed = fixed_q128(u);
        const u128 series = atan_series(mul_high(fixed, fixed));
        return pack_approximation(u.negative, mul_word_high(series, m), 125 - e, status);
    }
    // 1/128 <= |a| <= 1, in Q76 where a, c and ac are all exact.
    const u64 i = ((m >> (56 - e)) + 1) >> 1;
    const s128 n = static_cast<s128>(shifted_left(m, e + 13)) - static_cast<s128>(u128 { i } << 70);
    const u128 d = (u128 { 1 } << 76) + shifted_left(wide_product(m, i), e + 7);
    const s128 angle = static_cast<s128>(atan_table[i]) + atan_small(quotient_q128(n, d));
    return pack_approximation(u.negative, static_cast<u128>(angle), 126, status);
}

// Accuracy: as for atan below 1, with c = i/64 nearest 1/a; from 128 on,
// 1/a comes from the reciprocal (good to 2^-122 relative) and the result
// (1/a) * S(1/a^2) is formed relative to 1/a, so a tiny result keeps its
// precision. The one rounding gives within 0.5 + 2^-25 ulp.
[[gnu::noinline]] Extended atan_of_inverse(Extended a, Status& status)
{
    if (is_nan(a)) {
        return nan_result(a, status);
    }
    if (is_infinite(a)) {
        return zero(is_negative(a));
    }
    if (is_zero(a)) {
        return invalid_operation(status);
    }
    const Unpacked u = unpack(a);
    const int e = u.exponent;
    const u64 m = u.significand;
    if (e < 0) {
        return invalid_operation(status);
    }
    if (e < 7) {
        // 1 <= |a| < 128, in Q69; i from the top 32 bits of a.
        const u64 i = (((u64 { 1 } << (38 - e)) / (m >> 32)) + 1) >> 1;
        const s128 n = (s128 { 1 } << 69) - static_cast<s128>(shifted_left(wide_product(m, i), e));
        const u128 d = shifted_left(m, e + 6) + (u128 { i } << 63);
        const s128 angle = static_cast<s128>(atan_table[i]) + atan_small(quotient_q128(n, d));
        return pack_approximation(u.negative, static_cast<u128>(angle), 126, status);
    }
    // 1/a = 2^(63-e) / m = inverse * 2^-(e+1), inverse in Q126.
    const u128 inverse = reciprocal_q126(static_cast<u128>(m) << 64);
    const u128 inverse_q128 = e - 1 < 128 ? shifted_right(inverse, e - 1) : 0;
    const u128 series = atan_series(mul_high(inverse_q128, inverse_q128));
    return pack_approximation(u.negative, mul_high(inverse, series), 124 + e + 1, status);
}

} // namespace vordel::runtime::soft
