// The software extended unit beside the x87 itself: the same operands on
// both, and the same result bits and raised conditions demanded of each
// (for a NaN result, the conditions alone). The functions, which the x87
// computes less exactly than the unit does, are held to MPFR instead.
//
// VORDEL_SOFT_SEED replays a run (its seed is printed first);
// VORDEL_SOFT_PAIRS sets the random operand pairs per operation.

#include "runtime/numeric/soft_extended.h"

#include <gtest/gtest.h>

#if defined(__x86_64__)

#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mpfr.h>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace soft = vordel::runtime::soft;
namespace condition = soft::condition;
using soft::Extended;
using soft::Status;

// A 128-bit integer, needed because reciprocal_significand divides 2^127, which 64 bits can't
// hold. __extension__ keeps pedantic builds from warning about the non-standard type.
__extension__ typedef unsigned __int128 Wide;

// Fewer under the sanitizers, which make every operation many times dearer.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t default_pairs = 100'000;
#else
// Pairs for each operation, not for the whole run. The MPFR tests take an eighth of this, so
// 250,000 samples for each function here.
constexpr std::uint64_t default_pairs = 2'000'000;
#endif

// An unset variable and an empty one both give the fallback. Base 0 lets the text be decimal,
// 0x-prefixed hexadecimal (the form the seed is printed in) or octal with a leading 0; text that
// holds no number parses as 0, not as the fallback.
std::uint64_t environment_number(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

// The seed is fixed on the first call and kept in a static, so every test of the run shares one
// value and the replay line is printed once.
std::uint64_t run_seed()
{
    static const std::uint64_t seed = [] {
        std::random_device device;
        // The device yields 32 bits a call, so two calls fill the 64-bit seed; the shift binds
        // tighter than the |.
        const std::uint64_t fresh = static_cast<std::uint64_t>(device()) << 32 | device();
        const std::uint64_t chosen = environment_number("VORDEL_SOFT_SEED", fresh);
        std::printf(
            "[ soft     ] seed %#" PRIx64 " (VORDEL_SOFT_SEED=%#" PRIx64 " replays it)\n", chosen, chosen);
        return chosen;
    }();
    return seed;
}

std::uint64_t pair_count()
{
    return environment_number("VORDEL_SOFT_PAIRS", default_pairs);
}

// splitmix64: quick, and every seed gives a full-period stream.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_ { seed } { }

    // Only the addition is kept in the state; the shifts and multiplications scramble a copy. The
    // increment is odd, so the state passes through all 2^64 values before it repeats, whatever
    // the seed was.
    std::uint64_t next()
    {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // n must not be 0. The remainder favours small values slightly, which doesn't matter for the
    // small ranges drawn here.
    std::uint64_t below(std::uint64_t n) { return next() % n; }
    // Both ends are included: between(-3, 3) asks for below(7), which is 0 to 6, and shifts it to
    // -3 to 3. low must not exceed high.
    int between(int low, int high)
    {
        return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low + 1)));
    }
    bool one_in(std::uint64_t n) { return below(n) == 0; }
    bool coin() { return (next() & 1) != 0; }

private:
    std::uint64_t state_ { 0 };
};

// FNV-1a over the name's bytes. Xored with the run's seed it gives each operation its own random
// stream, so adding or reordering operations leaves the operands of the others alone, while
// renaming one changes its operands.
std::uint64_t name_hash(std::string_view name)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : name) {
        // Without the cast a char above 0x7F could be negative, and its sign extension would
        // disturb the upper bits of the hash.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    return hash;
}

// Takes the sign and exponent first, the order in which describe prints them, although Extended
// stores the significand first. Nothing is normalised or checked, so NaN payloads and denormals
// come out exactly as written.
Extended encoding(std::uint16_t sign_exponent, std::uint64_t significand)
{
    return { significand, sign_exponent };
}

// biased must lie in 0 to 0x7FFF: a larger or negative value would run into the sign bit. The
// caller also has to match the significand to it, with the top bit clear for exponent 0 and set
// otherwise.
Extended make(bool negative, int biased, std::uint64_t significand)
{
    return { significand, static_cast<std::uint16_t>((negative ? soft::sign_bit : 0) | biased) };
}

Extended ld(long double value)
{
    return soft::from_long_double(value);
}

// One representable value towards +infinity, so a negative x gets smaller in magnitude, and the
// largest finite value becomes infinity.
Extended next_up(Extended x)
{
    return ld(std::nextafterl(soft::to_long_double(x), INFINITY));
}

Extended next_down(Extended x)
{
    return ld(std::nextafterl(soft::to_long_double(x), -INFINITY));
}

// The 80-bit format stores its leading 1 explicitly, unlike binary32 and binary64. Normals,
// infinities and NaNs have this bit set; zeros and denormals have it clear.
constexpr std::uint64_t top = soft::integer_bit;
// The smallest significand of a quiet NaN; a payload is or-ed in below it.
constexpr std::uint64_t quiet = soft::integer_bit | soft::quiet_bit;
// These constants are initialised in the order they are written, and the tables further down copy
// them, so they must stay above those tables.
const Extended plus_zero = encoding(0x0000, 0);
const Extended minus_zero = encoding(0x8000, 0);
// 2^-16445, one unit in the last place of every denormal.
const Extended min_denormal = encoding(0x0000, 1);
// All bits except the leading one: (2^63 - 1) * 2^-16445, one unit short of min_normal.
const Extended max_denormal = encoding(0x0000, ~top);
const Extended min_normal = encoding(0x0001, top);
const Extended max_finite = encoding(0x7FFE, ~0ULL);
// An infinity needs the leading bit and an all-zero fraction; any other fraction bit would turn
// the encoding into a NaN.
const Extended plus_infinity = encoding(0x7FFF, top);
const Extended minus_infinity = encoding(0xFFFF, top);

// ---------------------------------------------------------------------------
// What one operation gave: the result's encoding (an Extended's significand
// and sign_exponent, a store's bits, an integer, an Order) and the flags.

struct Outcome {
    // Narrower results are zero-extended into this field, so both sides must widen them as
    // unsigned.
    std::uint64_t bits { 0 };
    // Used by Extended results alone; the other kinds leave it 0, which makes it compare equal.
    std::uint16_t high { 0 };
    bool nan { false };
    std::uint16_t flags { 0 };
};

// The mask matters for the x87 side: the status word also holds the stack top and the condition
// codes, which say nothing about the exceptions raised.
Outcome extended_outcome(Extended x, std::uint16_t flags)
{
    return { x.significand, x.sign_exponent, soft::is_nan(x),
        static_cast<std::uint16_t>(flags & condition::all) };
}

Outcome float_outcome(std::uint32_t bits, std::uint16_t flags)
{
    // An all-ones exponent means infinity or NaN, and the fraction decides: 0x7F800000 is
    // infinity, 0x7FC00000 a NaN.
    return { bits, 0, (bits & 0x7F800000U) == 0x7F800000U && (bits & 0x7FFFFFU) != 0,
        static_cast<std::uint16_t>(flags & condition::all) };
}

Outcome double_outcome(std::uint64_t bits, std::uint16_t flags)
{
    constexpr std::uint64_t exponent = 0x7FF0000000000000ULL;
    // The shift binds before the |, so the inverted mask removes the sign and the exponent and
    // leaves the 52 fraction bits.
    return { bits, 0, (bits & exponent) == exponent && (bits & ~(exponent | 1ULL << 63)) != 0,
        static_cast<std::uint16_t>(flags & condition::all) };
}

Outcome integer_outcome(std::uint64_t value, std::uint16_t flags)
{
    return { value, 0, false, static_cast<std::uint16_t>(flags & condition::all) };
}

// The comparison that decides a test case. Two NaNs match when their flags do, whatever their
// payloads; anything else must agree bit for bit, so +0 and -0 differ.
bool same_result(const Outcome& a, const Outcome& b)
{
    return a.flags == b.flags && a.nan == b.nan && (a.nan || (a.bits == b.bits && a.high == b.high));
}

// The stricter comparison, NaN payloads included. Tally uses it just to count NaNs that
// same_result has already accepted.
bool same_encoding(const Outcome& a, const Outcome& b)
{
    return a.bits == b.bits && a.high == b.high && a.flags == b.flags;
}

// More than a message: several tests compare these strings instead of the structs, which demands
// exact bits and flags, and so exact NaN payloads as well.
std::string describe(const Outcome& outcome)
{
    char text[64];
    std::snprintf(
        text, sizeof text, "%04x:%016" PRIx64 " flags %02x", outcome.high, outcome.bits, outcome.flags);
    return text;
}

// One shape for every operation, so that all of them fit the same function pointers. Each reads
// the fields it needs and ignores the rest, which stay zero.
struct Operands {
    Extended a {};
    Extended b {};
    std::uint64_t bits { 0 }; // a binary32, binary64 or int32 source
    int n { 0 }; // a scale's power of two
};

// Prints every field, used or not, so that a failing case can be rebuilt from its message alone.
std::string describe(const Operands& operands)
{
    char text[128];
    std::snprintf(text, sizeof text, "a %04x:%016" PRIx64 " b %04x:%016" PRIx64 " bits %016" PRIx64 " n %d",
        operands.a.sign_exponent, operands.a.significand, operands.b.sign_exponent, operands.b.significand,
        operands.bits, operands.n);
    return text;
}

// ---------------------------------------------------------------------------
// The x87. Each wrapper is one asm block from fnclex to fnstsw, so that no
// other x87 work of the compiler's can fall between. Loading and storing
// the 80-bit format raises nothing, so the flags are the operation's.

#define VORDEL_X87_BINARY(name, instruction)                                                                 \
    Outcome name(const Operands& o)                                                                          \
    {                                                                                                        \
        const long double a = soft::to_long_double(o.a);                                                     \
        const long double b = soft::to_long_double(o.b);                                                     \
        long double result = 0;                                                                              \
        std::uint16_t status = 0;                                                                            \
        asm volatile("fnclex\n\tfldt %[b]\n\tfldt %[a]\n\t" instruction " %%st(1), %%st\n\t"                 \
                     "fstpt %[r]\n\tfstp %%st(0)\n\tfnstsw %[s]"                                             \
                     : [r] "=m"(result), [s] "=m"(status)                                                    \
                     : [a] "m"(a), [b] "m"(b)                                                                \
                     : "st", "st(1)");                                                                       \
        return extended_outcome(soft::from_long_double(result), status);                                     \
    }

// st(0) = st(0) op st(1), with a in st(0): a op b.
VORDEL_X87_BINARY(x87_add, "fadd")
VORDEL_X87_BINARY(x87_sub, "fsub")
VORDEL_X87_BINARY(x87_mul, "fmul")
VORDEL_X87_BINARY(x87_div, "fdiv")

#undef VORDEL_X87_BINARY

Outcome x87_compare(const Operands& o)
{
    const long double a = soft::to_long_double(o.a);
    const long double b = soft::to_long_double(o.b);
    std::uint16_t status = 0;
    bool below = false;
    bool equal = false;
    bool unordered = false;
    // b is loaded first so that a ends up in st(0) and "below" means a < b. fucomip pops one
    // operand and fstp the other, leaving the stack empty. Neither fstp nor fnstsw touches the
    // processor's flags, so the three condition outputs still hold the comparison at the end of
    // the block.
    asm volatile("fnclex\n\tfldt %[b]\n\tfldt %[a]\n\tfucomip %%st(1), %%st\n\tfstp %%st(0)\n\tfnstsw %[s]"
                 : [s] "=m"(status), "=@ccb"(below), "=@ccz"(equal), "=@ccp"(unordered)
                 : [a] "m"(a), [b] "m"(b)
                 : "st", "st(1)");
    // unordered has to be tested first: for a NaN operand fucomip sets the carry, zero and parity
    // flags together, so equal and below would be true too.
    const soft::Order order = unordered ? soft::Order::unordered
        : equal                         ? soft::Order::equal
        : below                         ? soft::Order::less
                                        : soft::Order::greater;
    return integer_outcome(static_cast<std::uint64_t>(order), status);
}

Outcome x87_to_float(const Operands& o)
{
    const long double a = soft::to_long_double(o.a);
    // An integer receives the stored bits, so a NaN's payload reaches the outcome without passing
    // through a floating-point load.
    std::uint32_t result = 0;
    std::uint16_t status = 0;
    asm volatile("fnclex\n\tfldt %[a]\n\tfstps %[r]\n\tfnstsw %[s]"
                 : [r] "=m"(result), [s] "=m"(status)
                 : [a] "m"(a)
                 : "st");
    return float_outcome(result, status);
}

Outcome x87_to_double(const Operands& o)
{
    const long double a = soft::to_long_double(o.a);
    std::uint64_t result = 0;
    std::uint16_t status = 0;
    // With the control word at 64-bit precision the value is rounded just once, here at the store.
    asm volatile("fnclex\n\tfldt %[a]\n\tfstpl %[r]\n\tfnstsw %[s]"
                 : [r] "=m"(result), [s] "=m"(status)
                 : [a] "m"(a)
                 : "st");
    return double_outcome(result, status);
}

Outcome x87_to_int32(const Operands& o)
{
    const long double a = soft::to_long_double(o.a);
    std::uint32_t result = 0;
    std::uint16_t status = 0;
    // fistp rounds by the control word's mode, to nearest even under the fixture, and does not
    // truncate as a C++ cast does. A NaN or an out-of-range value stores 0x80000000 and raises
    // invalid.
    asm volatile("fnclex\n\tfldt %[a]\n\tfistpl %[r]\n\tfnstsw %[s]"
                 : [r] "=m"(result), [s] "=m"(status)
                 : [a] "m"(a)
                 : "st");
    return integer_outcome(result, status);
}

Outcome x87_from_float(const Operands& o)
{
    const auto source = static_cast<std::uint32_t>(o.bits);
    long double result = 0;
    std::uint16_t status = 0;
    // Here the load is itself the operation under test: unlike fldt, flds converts, so it can
    // raise denormal, or raise invalid while it quiets a signalling NaN. The fstpt after it adds
    // nothing.
    asm volatile("fnclex\n\tflds %[a]\n\tfstpt %[r]\n\tfnstsw %[s]"
                 : [r] "=m"(result), [s] "=m"(status)
                 : [a] "m"(source)
                 : "st");
    return extended_outcome(soft::from_long_double(result), status);
}

Outcome x87_from_double(const Operands& o)
{
    const std::uint64_t source = o.bits;
    long double result = 0;
    std::uint16_t status = 0;
    asm volatile("fnclex\n\tfldl %[a]\n\tfstpt %[r]\n\tfnstsw %[s]"
                 : [r] "=m"(result), [s] "=m"(status)
                 : [a] "m"(source)
                 : "st");
    return extended_outcome(soft::from_long_double(result), status);
}

// Any 32-bit integer fits in a 64-bit significand, so this load is exact and no flag is expected.
Outcome x87_from_int32(const Operands& o)
{
    const auto source = static_cast<std::uint32_t>(o.bits);
    long double result = 0;
    std::uint16_t status = 0;
    asm volatile("fnclex\n\tfildl %[a]\n\tfstpt %[r]\n\tfnstsw %[s]"
                 : [r] "=m"(result), [s] "=m"(status)
                 : [a] "m"(source)
                 : "st");
    return extended_outcome(soft::from_long_double(result), status);
}

Outcome x87_round_to_integer(const Operands& o)
{
    const long double a = soft::to_long_double(o.a);
    long double result = 0;
    std::uint16_t status = 0;
    // frndint takes its rounding mode from the control word, so the result is to nearest even only
    // while the fixture's setting is in force.
    asm volatile("fnclex\n\tfldt %[a]\n\tfrndint\n\tfstpt %[r]\n\tfnstsw %[s]"
                 : [r] "=m"(result), [s] "=m"(status)
                 : [a] "m"(a)
                 : "st");
    return extended_outcome(soft::from_long_double(result), status);
}

Outcome x87_scale(const Operands& o)
{
    const long double a = soft::to_long_double(o.a);
    const std::int32_t n = o.n;
    long double result = 0;
    std::uint16_t status = 0;
    // fscale multiplies st(0) by 2 to the power in st(1), so n goes on the stack before a. It
    // leaves n there, and the second fstp removes it; otherwise the eight-register stack would
    // fill up after a few calls.
    asm volatile("fnclex\n\tfildl %[n]\n\tfldt %[a]\n\tfscale\n\tfstpt %[r]\n\tfstp %%st(0)\n\tfnstsw %[s]"
                 : [r] "=m"(result), [s] "=m"(status)
                 : [a] "m"(a), [n] "m"(n)
                 : "st", "st(1)");
    return extended_outcome(soft::from_long_double(result), status);
}

// ---------------------------------------------------------------------------
// The same operations on the unit.

template <Extended (*Function)(Extended, Extended, Status&)>
Outcome soft_binary(const Operands& o)
{
    // A new Status for each call plays the part of fnclex in the x87 wrappers: no condition from
    // an earlier case can show up in this one.
    Status status;
    const Extended result = Function(o.a, o.b, status);
    return extended_outcome(result, status.flags);
}

Outcome soft_compare(const Operands& o)
{
    Status status;
    const soft::Order order = soft::compare(o.a, o.b, status);
    // Both sides convert the same enumeration, so the comparison doesn't depend on how its values
    // are numbered.
    return integer_outcome(static_cast<std::uint64_t>(order), status.flags);
}

Outcome soft_to_float(const Operands& o)
{
    Status status;
    const float result = soft::to_float(o.a, status);
    std::uint32_t bits = 0;
    // Copies the bits, since converting the float to an integer would change the value.
    std::memcpy(&bits, &result, sizeof bits);
    return float_outcome(bits, status.flags);
}

Outcome soft_to_double(const Operands& o)
{
    Status status;
    const double result = soft::to_double(o.a, status);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &result, sizeof bits);
    return double_outcome(bits, status.flags);
}

Outcome soft_to_int32(const Operands& o)
{
    Status status;
    const std::int32_t result = soft::to_int32(o.a, status);
    // Through uint32 so that a negative result isn't sign-extended: -1 becomes 0x00000000FFFFFFFF,
    // as on the x87 side.
    return integer_outcome(static_cast<std::uint32_t>(result), status.flags);
}

Outcome soft_from_float(const Operands& o)
{
    const auto bits = static_cast<std::uint32_t>(o.bits);
    float source = 0;
    // The operand is drawn as bits, and a float moved through an SSE register keeps them, so a
    // signalling NaN reaches the unit still signalling.
    std::memcpy(&source, &bits, sizeof source);
    Status status;
    const Extended result = soft::from_float(source, status);
    return extended_outcome(result, status.flags);
}

Outcome soft_from_double(const Operands& o)
{
    double source = 0;
    std::memcpy(&source, &o.bits, sizeof source);
    Status status;
    const Extended result = soft::from_double(source, status);
    return extended_outcome(result, status.flags);
}

Outcome soft_from_int32(const Operands& o)
{
    // The unit's load takes no Status because it is exact; the 0 demands that the x87 raises
    // nothing either.
    return extended_outcome(
        soft::from_int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(o.bits))), 0);
}

Outcome soft_round_to_integer(const Operands& o)
{
    Status status;
    const Extended result = soft::round_to_integer(o.a, status);
    return extended_outcome(result, status.flags);
}

Outcome soft_scale(const Operands& o)
{
    Status status;
    const Extended result = soft::scale(o.a, o.n, status);
    return extended_outcome(result, status.flags);
}

// ---------------------------------------------------------------------------
// Operands drawn so that the hard classes come often: significands that
// make exact ties and long carries, exponents at the extremes and near each
// other, results at the overflow and underflow thresholds, specials.

std::uint64_t draw_significand(Random& random)
{
    const std::uint64_t bits = random.next();
    switch (random.below(6)) {
    case 0:
        return top | bits;
    case 1: // few bits: exact products, quotients and sums, and exact ties
        // Keeps the upper 1 to 64 bits: with 1 the shift is 63 and a pure power of two is left,
        // with 64 nothing is cleared.
        return (top | bits) & ~0ULL << (64 - random.between(1, 64));
    case 2: // just above a power of two
        // A shift of 63 leaves at most one low bit, so the draw reaches down to a power of two and
        // its next neighbour.
        return top | bits >> random.between(1, 63);
    case 3: // just below one: long carries
        // The shift is at least 1, so less than 2^63 is subtracted and the leading bit stays set.
        return ~0ULL - (bits >> random.between(1, 63));
    case 4:
        // One or two bits below the leading one; the two draws may coincide.
        return top | 1ULL << random.below(63) | 1ULL << random.below(63);
    default: {
        const int low = random.between(0, 62);
        const int high = random.between(low, 62);
        // A run of ones from bit low to bit high under the leading bit: low 4 and high 7 give 0xFF
        // & ~0xF, which is 0xF0. Such runs make carries and borrows travel a known distance.
        return top | (~0ULL >> (63 - high) & ~0ULL << low);
    }
    }
}

// A finite value of about 2^(biased - 16383): a denormal at or below 0.
Extended with_exponent(Random& random, int biased, bool negative)
{
    // Callers ask for exponents past the end when they aim at an overflow; the clamp keeps the
    // operand finite, so that the operation has to overflow, not its input.
    if (biased >= 0x7FFF) {
        biased = 0x7FFE;
    }
    if (biased >= 1) {
        return make(negative, biased, draw_significand(random));
    }
    // A denormal has the scale of exponent 1, so biased 0 needs a shift of 1 and biased -62 a
    // shift of 63, which leaves just the lowest bit.
    const int shift = 1 - biased;
    // Shifting a 64-bit value by 64 or more is undefined in C++, hence the test. Those exponents
    // yield the smallest denormal through the next line, so the function doesn't return a zero.
    const std::uint64_t significand = shift < 64 ? draw_significand(random) >> shift : 0;
    return make(negative, 0, significand != 0 ? significand : 1);
}

Extended draw_nan(Random& random, bool signalling)
{
    const bool negative = random.coin();
    if (!signalling) {
        // The shift by 2 keeps the random payload below the quiet bit. A quarter of the draws have
        // no payload at all.
        return make(negative, 0x7FFF, quiet | (random.one_in(4) ? 0 : random.next() >> 2));
    }
    // The quiet bit stays clear, which makes the NaN signalling. An all-zero fraction would be an
    // infinity, so it is replaced by 1.
    const std::uint64_t fraction = random.next() >> 2;
    return make(negative, 0x7FFF, top | (fraction != 0 ? fraction : 1));
}

Extended draw_value(Random& random)
{
    const bool negative = random.coin();
    // Out of 32: a zero, an infinity, a quiet and a signalling NaN take one each, denormals three,
    // the ends of the exponent range three, values within 2^70 of 1 ten, and the whole normal
    // range twelve.
    const auto kind = random.below(32);
    switch (kind) {
    case 0:
        return make(negative, 0, 0);
    case 1:
        return make(negative, 0x7FFF, top);
    case 2:
        return draw_nan(random, false);
    case 3:
        return draw_nan(random, true);
    case 4:
    case 5:
    case 6:
        // Exponents of -63 and below are past the last denormal bit and give the smallest
        // denormal, which therefore comes up more often than others.
        return with_exponent(random, random.between(-66, 0), negative);
    case 7:
    case 8:
    case 9:
        return with_exponent(
            random, random.coin() ? 0x7FFE - random.between(0, 70) : random.between(1, 70), negative);
    default:
        return kind < 20 ? with_exponent(random, 16383 + random.between(-70, 70), negative)
                         : with_exponent(random, random.between(1, 0x7FFE), negative);
    }
}

// The exponent of a finite nonzero value, as if normalised.
int effective_exponent(Extended x)
{
    // The inverse of with_exponent. max_denormal has one leading zero and gives 0; min_denormal
    // has 63 and gives -62. x must not be zero, because the builtin is undefined for 0.
    const int biased = soft::biased_exponent(x);
    return biased != 0 ? biased : 1 - __builtin_clzll(x.significand);
}

// The condition to check before effective_exponent or normalised_significand, which count leading
// zeros and read the exponent as a scale.
bool finite_nonzero(Extended x)
{
    return soft::is_finite(x) && !soft::is_zero(x);
}

Extended nudged(Random& random, Extended x)
{
    if (!finite_nonzero(x)) {
        return x;
    }
    // A negative step becomes a huge unsigned number, and the addition wraps modulo 2^64 to the
    // intended subtraction.
    std::uint64_t significand = x.significand + static_cast<std::uint64_t>(random.between(-3, 3));
    const bool denormal = soft::biased_exponent(x) == 0;
    // Keeps the value in its class: a denormal must stay nonzero and below the leading bit, a
    // normal must keep that bit. ~0 plus 1 wraps to 0 and 1 minus 3 wraps to a huge number; both
    // are caught here and the old significand is used.
    if (denormal ? (significand == 0 || significand >= top) : significand < top) {
        significand = x.significand;
    }
    // The sign flips half the time, so that additions and subtractions both meet the cancelling
    // case.
    return { significand,
        static_cast<std::uint16_t>(x.sign_exponent ^ (random.coin() ? soft::sign_bit : 0)) };
}

// Also feeds sub and compare, for which nearly equal operands are just as telling.
Operands draw_sum(Random& random)
{
    Operands o;
    o.a = draw_value(random);
    switch (random.below(4)) {
    case 0:
        o.b = draw_value(random);
        break;
    case 1: // exponents close: alignment and cancellation
        // 66 either way reaches a little past the 64-bit significand, to where the smaller operand
        // can affect only the rounding. A zero, infinity or NaN has no usable exponent and takes a
        // free draw instead.
        o.b = finite_nonzero(o.a)
            ? with_exponent(random, effective_exponent(o.a) + random.between(-66, 66), random.coin())
            : draw_value(random);
        break;
    case 2: // within a few units of ±a: total and massive cancellation
        o.b = nudged(random, o.a);
        break;
    default:
        o.b = with_exponent(random, 16383 + random.between(-70, 70), random.coin());
        break;
    }
    // Lets the specially built operand appear on either side, which matters for the sign of a
    // difference and for which NaN is kept.
    if (random.coin()) {
        std::swap(o.a, o.b);
    }
    return o;
}

// A result exponent at the overflow threshold, across the denormals, just
// below them, or in the middle.
int draw_result_exponent(Random& random)
{
    switch (random.below(4)) {
    case 0:
        // 0x7FFC to 0x8000, on both sides of the largest finite exponent, 0x7FFE.
        return 0x7FFF + random.between(-3, 1);
    case 1:
        return random.between(-66, 2);
    case 2:
        // The smallest denormal stands at -62 on this scale, so these results fall around it and
        // around half of it.
        return random.between(-70, -60);
    default:
        return 16383 + random.between(-5, 5);
    }
}

// The significand of a normal a, as if normalised.
std::uint64_t normalised_significand(Extended a)
{
    // For a normal the shift is 0. a must not be zero.
    return a.significand << __builtin_clzll(a.significand);
}

// A significand b such that a * b lies within a few units of a power of two.
std::uint64_t reciprocal_significand(Random& random, std::uint64_t a)
{
    // For a normalised a the quotient lies between 2^63 and 2^64. For a equal to 2^63 it is
    // exactly 2^64, which the cast turns into 0; after the step it is then either raised to top
    // below, an exact power of two as product, or wraps to just under 2^64.
    const auto b = static_cast<std::uint64_t>((Wide { 1 } << 127) / a)
        + static_cast<std::uint64_t>(random.between(-2, 2));
    // Anything that wrapped or dropped below 2^63 lacks the leading bit a normal needs, so the
    // smallest normalised significand replaces it.
    return b < top ? top : b;
}

Operands draw_product(Random& random)
{
    Operands o;
    o.a = draw_value(random);
    // Half the draws are left free, as are those whose a offers no exponent to aim with.
    if (!finite_nonzero(o.a) || random.coin()) {
        o.b = draw_value(random);
        return o;
    }
    // Biased exponents add up with one bias too many, so b's is r + 16383 - a's for a target r.
    // With a = 2^10 (16393) and r = 0x7FFF that is 32757, or 2^16374, and the product is 2^16384,
    // just over the range.
    o.b = with_exponent(
        random, draw_result_exponent(random) + 16383 - effective_exponent(o.a), random.coin());
    // A denormal b is left alone: a significand with the leading bit set doesn't belong under
    // exponent 0.
    if (soft::biased_exponent(o.b) != 0 && random.coin()) {
        o.b.significand = reciprocal_significand(random, normalised_significand(o.a));
    }
    return o;
}

Operands draw_quotient(Random& random)
{
    Operands o;
    o.a = draw_value(random);
    if (!finite_nonzero(o.a) || random.coin()) {
        o.b = draw_value(random);
        return o;
    }
    // Dividing subtracts the exponents, so b takes a's plus 16383 minus the target. With a = 2^10
    // and a target of 0x7FFF that is 9, or 2^-16374, and the quotient is 2^16384.
    o.b = with_exponent(
        random, effective_exponent(o.a) + 16383 - draw_result_exponent(random), random.coin());
    if (soft::biased_exponent(o.b) != 0 && random.coin()) {
        // A divisor within a few units of a's significand: a quotient next to a power of two.
        o.b.significand = nudged(random, make(false, 1, normalised_significand(o.a))).significand;
    }
    return o;
}

// A significand that is a tie, or just off one, when kept to `precision` bits.
std::uint64_t near_tie(Random& random, int precision)
{
    // Integer stores of values below 1 ask for 0 or fewer bits; one bit is the least that makes
    // sense. At the other end precision must not pass 63, or the shift below would be negative.
    precision = std::max(precision, 1);
    // Keeps one bit more than asked for. With precision 24 the shift is 39 and 25 bits survive;
    // when the last of them is 1 the value is exactly half way between two 24-bit neighbours.
    std::uint64_t significand = (top | random.next()) & ~0ULL << (63 - precision);
    if (random.one_in(3)) {
        // A lone lowest bit puts the value just above the tie, which must then round up and not to
        // even.
        significand |= 1;
    }
    return significand;
}

Operands draw_store(Random& random, int precision, int max_exponent, int min_exponent)
{
    Operands o;
    if (random.one_in(4)) {
        o.a = draw_value(random);
        return o;
    }
    // The overflow edge, the smallest normal and the smallest denormal of the target format. For
    // binary32 the last is -126 - 24 + 1 = -149.
    const int centres[] = { max_exponent, min_exponent, min_exponent - precision + 1 };
    const int centre = 16383 + centres[random.below(3)];
    const int biased = centre + (random.one_in(4) ? random.between(-40, 40) : random.between(-2, 1));
    o.a = with_exponent(random, biased, random.coin());
    if (soft::biased_exponent(o.a) != 0 && random.coin()) {
        // Varying the precision by two moves the half bit around the rounding position, so the
        // bits next to it are exercised as well.
        o.a.significand = near_tie(random, precision + random.between(-2, 2));
    }
    return o;
}

Operands draw_float_store(Random& random)
{
    // The significand bits of binary32 with its largest and smallest normal exponents; the
    // binary64 version below follows the same pattern.
    return draw_store(random, 24, 127, -126);
}

Operands draw_double_store(Random& random)
{
    return draw_store(random, 53, 1023, -1022);
}

Operands draw_integer_store(Random& random)
{
    Operands o;
    if (random.one_in(4)) {
        o.a = draw_value(random);
        return o;
    }
    const bool negative = random.coin();
    // A third of the draws have exponent 30 or 31 and so lie between 2^30 and 2^32, around the
    // int32 limit. The rest run from a quarter to beyond the range.
    const int biased = random.one_in(3) ? 16383 + 31 + random.between(-1, 0) : 16383 + random.between(-2, 33);
    // A value with exponent e has e + 1 integer bits, so the bit near_tie adds is the one worth
    // 1/2. Exponent 5 means 32 to 64: six integer bits, then the half.
    o.a = make(
        negative, biased, random.coin() ? near_tie(random, biased - 16383 + 1) : draw_significand(random));
    return o;
}

Operands draw_float_bits(Random& random)
{
    Operands o;
    std::uint32_t bits = static_cast<std::uint32_t>(random.next());
    switch (random.below(4)) {
    case 0:
        // A zero exponent field: denormals, or a zero when the fraction is cleared below.
        bits &= 0x807FFFFFU;
        break;
    case 1:
        // An all-ones exponent field: NaNs, or an infinity when the fraction is cleared below.
        bits |= 0x7F800000U;
        break;
    case 2:
        // The smallest or the largest exponent of a finite normal.
        bits = (bits & 0x807FFFFFU) | (random.coin() ? 0x00800000U : 0x7F000000U);
        break;
    default:
        break;
    }
    // Sparse fractions, which random bits almost never give: none at all, for zeros, infinities
    // and powers of two, or a single bit, for the smallest NaN payloads and denormals.
    if (random.one_in(4)) {
        bits = (bits & 0xFF800000U)
            | static_cast<std::uint32_t>(random.below(3) == 0 ? 0 : 1U << random.below(23));
    }
    o.bits = bits;
    return o;
}

// The same plan as draw_float_bits, with binary64's 11 exponent and 52 fraction bits.
Operands draw_double_bits(Random& random)
{
    constexpr std::uint64_t exponent = 0x7FF0000000000000ULL;
    Operands o;
    std::uint64_t bits = random.next();
    switch (random.below(4)) {
    case 0:
        bits &= ~exponent;
        break;
    case 1:
        bits |= exponent;
        break;
    case 2:
        bits = (bits & ~exponent) | (random.coin() ? 0x0010000000000000ULL : 0x7FE0000000000000ULL);
        break;
    default:
        break;
    }
    if (random.one_in(4)) {
        bits = (bits & 0xFFF0000000000000ULL) | (random.below(3) == 0 ? 0 : 1ULL << random.below(52));
    }
    o.bits = bits;
    return o;
}

Operands draw_int32(Random& random)
{
    Operands o;
    const auto bits = static_cast<std::uint32_t>(random.next());
    // A quarter of the draws sit at the ends of the range: 0x80000000 less 0 to 2 crosses from the
    // minimum to the maximum. Otherwise the random shift spreads the values over every bit length;
    // a negative one needs a shift of 0.
    o.bits = random.one_in(4) ? (random.coin() ? 0x80000000U : 0x7FFFFFFFU) - random.below(3)
                              : bits >> random.below(32);
    return o;
}

Operands draw_rounding(Random& random)
{
    Operands o;
    // From about 1/8, which rounds to 0, to 2^66. From 2^63 on a value has no fraction bits left,
    // so it must come back unchanged.
    o.a = random.one_in(4) ? draw_value(random)
                           : with_exponent(random, 16383 + random.between(-3, 66), random.coin());
    return o;
}

Operands draw_scale(Random& random)
{
    Operands o;
    o.a = draw_value(random);
    switch (random.below(3)) {
    case 0:
        // Enough to cross the whole format: the smallest denormal, 2^-16445, times 2^33000 is
        // beyond the largest finite value.
        o.n = random.between(-33000, 33000);
        break;
    case 1:
        o.n = random.between(-70, 70);
        break;
    default:
        // The difference of the two biased exponents is the exact power of two that puts the
        // result at the chosen threshold; the bias cancels out.
        o.n = finite_nonzero(o.a) ? draw_result_exponent(random) - effective_exponent(o.a)
                                  : random.between(-9, 9);
        break;
    }
    return o;
}

// ---------------------------------------------------------------------------

struct Operation {
    // The key by which the rule and case tables find the operation, and the source of its random
    // stream.
    const char* name { nullptr };
    Operands (*draw)(Random&) { nullptr };
    // The unit and the x87 side share one signature, so a case runs both on the same operands and
    // compares outcomes of the same shape.
    Outcome (*unit)(const Operands&) { nullptr };
    Outcome (*x87)(const Operands&) { nullptr };
};

// A new operation needs one entry here: a draw that reaches its hard cases and a wrapper for each
// side. The table tests and the random test then pick it up.
const Operation operations[] = {
    { "add", draw_sum, soft_binary<soft::add>, x87_add },
    { "sub", draw_sum, soft_binary<soft::sub>, x87_sub },
    { "mul", draw_product, soft_binary<soft::mul>, x87_mul },
    { "div", draw_quotient, soft_binary<soft::div>, x87_div },
    { "compare", draw_sum, soft_compare, x87_compare },
    { "to_float", draw_float_store, soft_to_float, x87_to_float },
    { "to_double", draw_double_store, soft_to_double, x87_to_double },
    { "to_int32", draw_integer_store, soft_to_int32, x87_to_int32 },
    { "from_float", draw_float_bits, soft_from_float, x87_from_float },
    { "from_double", draw_double_bits, soft_from_double, x87_from_double },
    { "from_int32", draw_int32, soft_from_int32, x87_from_int32 },
    { "round_to_integer", draw_rounding, soft_round_to_integer, x87_round_to_integer },
    { "scale", draw_scale, soft_scale, x87_scale },
};

const Operation& operation(std::string_view name)
{
    for (const Operation& candidate : operations) {
        if (name == candidate.name) {
            return candidate;
        }
    }
    // A misspelt name in a table fails the test but does not stop it; the first entry is returned
    // just so that the caller has a valid reference.
    ADD_FAILURE() << "no operation " << name;
    return operations[0];
}

// Counts the cases where the unit and the x87 part, and reports the first few.
class Tally {
public:
    // Runs one case on both sides. Every difference is counted but just the first five are
    // printed, so a broad failure doesn't flood the log, and callers must still check
    // differences() at the end.
    void check(const Operation& op, const Operands& operands)
    {
        ++cases_;
        const Outcome unit = op.unit(operands);
        const Outcome x87 = op.x87(operands);
        if (!same_result(unit, x87)) {
            ++differences_;
            if (differences_ <= reported) {
                ADD_FAILURE() << op.name << " " << describe(operands) << ": unit " << describe(unit)
                              << ", x87 " << describe(x87);
            }
        } else if (unit.nan && !same_encoding(unit, x87)) {
            // Reached when both gave a NaN with equal flags but different bits. This is counted
            // for the printout and is not a failure.
            ++nan_encodings_;
        }
    }

    std::uint64_t cases() const { return cases_; }
    std::uint64_t differences() const { return differences_; }
    std::uint64_t nan_encodings() const { return nan_encodings_; }

private:
    static constexpr std::uint64_t reported = 5;
    std::uint64_t cases_ { 0 };
    std::uint64_t differences_ { 0 };
    std::uint64_t nan_encodings_ { 0 };
};

// The x87 at the unit's fixed settings: every exception masked, 64-bit
// precision, rounding to nearest; the caller's control word comes back.
class SoftExtendedX87 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old word has to be stored before the new one is loaded, since TearDown puts it back
        // for the code that runs afterwards.
        asm volatile("fnstcw %0" : "=m"(saved_control_));
        std::uint16_t control = 0x037F;
        asm volatile("fldcw %0" : : "m"(control));
    }

    void TearDown() override
    {
        // Clears the flags the test left behind. If the restored word unmasked one of them, the
        // next x87 instruction would trap.
        asm volatile("fnclex");
        asm volatile("fldcw %0" : : "m"(saved_control_));
    }

private:
    std::uint16_t saved_control_ { 0 };
};

// ---------------------------------------------------------------------------
// The x87 rules the unit keeps, each pinned with its expected outcome, which
// both the unit and the hardware must give.

Operands pair(Extended a, Extended b)
{
    // The helpers fill Operands by position, so the order of its fields matters here.
    return { a, b, 0, 0 };
}
Operands single(Extended a)
{
    return { a, {}, 0, 0 };
}
Operands source(std::uint64_t bits)
{
    return { {}, {}, bits, 0 };
}

// Two factors whose exact product, (2^65 - 1) * 2^-16447, lies just below
// the smallest normal and rounds up to it: tiny before rounding, not after.
const Extended tiny_factor_a = encoding(0x3FFE, 8191ULL << 51);
// 8191 is 2^13 - 1 and the five powers of two are 13 apart, so the product of the two telescopes
// to 2^65 - 1. The shifts, 51 above and 11 here, bring each factor's leading bit to bit 63.
const Extended tiny_factor_b
    = encoding(0x0001, ((1ULL << 52) + (1ULL << 39) + (1ULL << 26) + (1ULL << 13) + 1) << 11);

struct Rule {
    const char* rule { nullptr };
    // Must match a name in the operations table.
    const char* operation { nullptr };
    Operands operands {};
    Outcome expected {};
};

// Results are compared as text, so NaN payloads count here, unlike in the random test. An example
// for tininess: 0x1.ffffffp-127 is 2^-126 * (1 - 2^-25), a tie at 24 bits that rounds up to
// 2^-126. It is a normal after rounding, so only inexact is raised.
const Rule rules[] = {
    { "of two NaNs the larger significand", "add",
        pair(encoding(0x7FFF, quiet | 5), encoding(0xFFFF, quiet | 9)),
        extended_outcome(encoding(0xFFFF, quiet | 9), 0) },
    { "of equal significands the positive NaN", "mul",
        pair(encoding(0xFFFF, quiet | 5), encoding(0x7FFF, quiet | 5)),
        extended_outcome(encoding(0x7FFF, quiet | 5), 0) },
    { "a quiet NaN before a signalling one", "div",
        pair(encoding(0xFFFF, top | 9), encoding(0x7FFF, quiet | 5)),
        extended_outcome(encoding(0x7FFF, quiet | 5), condition::invalid) },
    { "a NaN operand hides a denormal", "add", pair(min_denormal, encoding(0x7FFF, quiet | 1)),
        extended_outcome(encoding(0x7FFF, quiet | 1), 0) },
    { "x / 0 raises zero_divide alone, even for a denormal x", "div", pair(min_denormal, minus_zero),
        extended_outcome(minus_infinity, condition::zero_divide) },
    { "infinity / 0 is quiet", "div", pair(plus_infinity, plus_zero), extended_outcome(plus_infinity, 0) },
    { "0 * infinity is invalid", "mul", pair(plus_zero, minus_infinity),
        extended_outcome(soft::indefinite, condition::invalid) },
    { "infinity - infinity is invalid", "sub", pair(plus_infinity, plus_infinity),
        extended_outcome(soft::indefinite, condition::invalid) },
    { "x - x is +0", "sub", pair(ld(-1.5L), ld(-1.5L)), extended_outcome(plus_zero, 0) },
    { "a denormal operand raises denormal", "mul", pair(max_denormal, ld(2.0L)),
        extended_outcome(encoding(0x0001, ~1ULL), condition::denormal) },
    { "tininess is judged after rounding", "mul", pair(tiny_factor_a, tiny_factor_b),
        extended_outcome(min_normal, condition::inexact) },
    { "a tiny exact result does not underflow", "mul", pair(min_normal, ld(0.5L)),
        extended_outcome(encoding(0x0000, top >> 1), 0) },
    { "a tiny inexact result underflows", "mul", pair(min_normal, ld(0x1p-64L)),
        extended_outcome(plus_zero, condition::underflow | condition::inexact) },
    { "overflow gives infinity and inexact", "add", pair(max_finite, max_finite),
        extended_outcome(plus_infinity, condition::overflow | condition::inexact) },
    { "loading a denormal binary32 raises denormal", "from_float", source(0x00000001),
        extended_outcome(ld(0x1p-149L), condition::denormal) },
    { "loading a signalling binary64 quiets it", "from_double", source(0x7FF0000000000001ULL),
        extended_outcome(encoding(0x7FFF, quiet | 1ULL << 11), condition::invalid) },
    { "storing a denormal raises no denormal", "to_float", single(min_denormal),
        float_outcome(0, condition::underflow | condition::inexact) },
    { "a binary32 store judges tininess after rounding", "to_float", single(ld(0x1.ffffffp-127L)),
        float_outcome(0x00800000U, condition::inexact) },
    { "a binary64 store ties to even into the exponent", "to_double", single(ld(0x1.fffffffffffff8p+1023L)),
        double_outcome(0x7FF0000000000000ULL, condition::overflow | condition::inexact) },
    { "an int32 store out of range raises invalid alone", "to_int32", single(ld(2147483647.5L)),
        integer_outcome(0x80000000U, condition::invalid) },
    { "-2^31 - 1/2 ties to even, inside the range", "to_int32", single(ld(-2147483648.5L)),
        integer_outcome(0x80000000U, condition::inexact) },
    { "an int32 store of a NaN raises invalid", "to_int32", single(encoding(0x7FFF, quiet)),
        integer_outcome(0x80000000U, condition::invalid) },
    { "a quiet NaN compares unordered quietly", "compare", pair(encoding(0x7FFF, quiet), ld(1.0L)),
        integer_outcome(static_cast<std::uint64_t>(soft::Order::unordered), 0) },
    { "a signalling NaN compares with invalid", "compare", pair(ld(1.0L), encoding(0xFFFF, top | 1)),
        integer_outcome(static_cast<std::uint64_t>(soft::Order::unordered), condition::invalid) },
    { "a denormal compares with denormal", "compare", pair(min_denormal, minus_zero),
        integer_outcome(static_cast<std::uint64_t>(soft::Order::greater), condition::denormal) },
    { "zeros of both signs compare equal", "compare", pair(minus_zero, plus_zero),
        integer_outcome(static_cast<std::uint64_t>(soft::Order::equal), 0) },
    { "rounding to an integer keeps the sign of zero", "round_to_integer", single(ld(-0.5L)),
        extended_outcome(minus_zero, condition::inexact) },
};

TEST_F(SoftExtendedX87, KeepsTheX87Rules)
{
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.rule);
        const Operation& op = operation(rule.operation);
        // The hardware is held to the same expectation as the unit, so an error in the table shows
        // up as a failure on the x87 line too.
        EXPECT_EQ(describe(op.unit(rule.operands)), describe(rule.expected)) << "unit";
        EXPECT_EQ(describe(op.x87(rule.operands)), describe(rule.expected)) << "x87";
    }
}

// ---------------------------------------------------------------------------
// Hand-picked operands, judged by the hardware.

// Values for every position of every binary operation.
const Extended notable[] = {
    plus_zero,
    minus_zero,
    min_denormal,
    encoding(0x8000, 3),
    encoding(0x0000, top >> 1),
    max_denormal,
    min_normal,
    encoding(0x8001, top | 1),
    encoding(0x0001, ~0ULL),
    ld(1.0L),
    ld(-1.0L),
    ld(0x1.0000000000000002p0L),
    ld(0x1.fffffffffffffffep0L),
    ld(-0x1.fffffffffffffffep-1L),
    ld(1.5L),
    ld(3.0L),
    ld(0.1L),
    ld(-7.0L),
    ld(0x1p-64L),
    ld(0x1p-63L),
    ld(0x1p16383L),
    max_finite,
    encoding(0xFFFE, ~0ULL),
    encoding(0x7FFE, top | 1),
    ld(0x1p-16382L * 0x1.8p0L),
    plus_infinity,
    minus_infinity,
    encoding(0x7FFF, quiet),
    encoding(0x7FFF, quiet | 1),
    soft::indefinite,
    encoding(0xFFFF, ~0ULL),
    encoding(0x7FFF, top | 1),
    encoding(0xFFFF, top | (soft::quiet_bit - 1)),
    ld(FLT_MAX),
    ld(FLT_MIN),
    ld(0x1p-149L),
    ld(DBL_MAX),
    ld(DBL_MIN),
    ld(0x1p-1074L),
    ld(2147483648.0L),
    ld(2147483647.5L),
    ld(-2147483648.5L),
    ld(0.5L),
    ld(2.5L),
};

// A Rule without an expected outcome: the x87's answer is the expectation.
struct NamedCase {
    const char* what { nullptr };
    const char* operation { nullptr };
    Operands operands {};
};

// The tie cases follow from the spacing above 1, which is 2^-63. 1 + 2^-64 is half way and goes to
// the even 1, while (1 + 2^-63) + 2^-64 starts from an odd significand and goes up. Rows for the
// from_ operations use source, because those read nothing but the bits.
const NamedCase named_cases[] = {
    { "a sum at a tie, to even", "add", pair(ld(1.0L), ld(0x1p-64L)) },
    { "a sum at a tie, up", "add", pair(ld(0x1.0000000000000002p0L), ld(0x1p-64L)) },
    { "a sum just past a tie", "add", pair(ld(1.0L), ld(0x1.0000000000000002p-64L)) },
    { "a carry out of the significand", "add", pair(ld(0x1.fffffffffffffffep0L), ld(0x1p-63L)) },
    { "a sum far below the rounding", "add", pair(ld(1.0L), min_denormal) },
    { "a difference far below the rounding", "sub", pair(ld(1.0L), min_denormal) },
    { "a borrow into a normalisation", "sub", pair(ld(1.0L), ld(0x1.fffffffffffffffep-1L)) },
    { "exponents one apart, cancelling", "sub",
        pair(ld(0x1.0000000000000002p0L), ld(0x1.fffffffffffffffep-1L)) },
    { "exponents two apart, just below a tie", "sub", pair(ld(1.0L), ld(0x1.0000000000000002p-65L)) },
    { "denormals summing to the smallest normal", "add", pair(max_denormal, min_denormal) },
    { "a difference of normals falling into the denormals", "sub",
        pair(encoding(0x0001, top | 1), min_normal) },
    { "a sum at the overflow tie", "add", pair(max_finite, ld(0x1p16319L)) },
    { "a sum just below the overflow tie", "add", pair(max_finite, ld(0x1.fffffffffffffffep16318L)) },
    { "a product at the overflow threshold", "mul", pair(ld(0x1p16383L), ld(0x1.fffffffffffffffep0L)) },
    { "a product just over it", "mul", pair(max_finite, ld(0x1.0000000000000002p0L)) },
    { "a product at the smallest denormal's tie", "mul", pair(ld(0x1p-16383L), ld(0x1p-63L)) },
    { "a product at three halves of the smallest denormal", "mul", pair(ld(0x1.8p-16383L), ld(0x1p-63L)) },
    { "a product below every denormal", "mul", pair(ld(0x1p-16383L), ld(0x1p-100L)) },
    { "a product of a denormal back to normal", "mul", pair(max_denormal, ld(0x1p64L)) },
    { "two denormals multiplied", "mul", pair(max_denormal, max_denormal) },
    { "a quotient with a remainder of exactly half", "div", pair(ld(1.0L), ld(0x1.fffffffffffffffep0L)) },
    { "a third", "div", pair(ld(1.0L), ld(3.0L)) },
    { "a quotient overflowing from a denormal divisor", "div", pair(ld(1.0L), min_denormal) },
    { "a quotient landing on the smallest denormal", "div", pair(min_normal, ld(0x1p63L)) },
    { "a quotient at its tie", "div", pair(min_normal, ld(0x1p64L)) },
    { "a quotient of three denormals' tie", "div", pair(encoding(0x0000, 3), ld(2.0L)) },
    { "a denormal divided by a denormal", "div", pair(max_denormal, min_denormal) },
    { "the binary32 overflow tie", "to_float", single(ld(0x1.ffffffp127L)) },
    { "just below the binary32 overflow tie", "to_float", single(ld(0x1.fffffefffffffffep127L)) },
    { "the binary32 smallest normal, from below", "to_float", single(ld(0x1.fffffep-127L)) },
    { "half the smallest binary32 denormal", "to_float", single(ld(0x1p-150L)) },
    { "just over half of it", "to_float", single(ld(0x1.0000000000000002p-150L)) },
    { "three halves of it", "to_float", single(ld(0x1.8p-149L)) },
    { "the binary64 overflow threshold", "to_double", single(ld(0x1.fffffffffffff7fep1023L)) },
    { "the binary64 smallest normal, from below", "to_double", single(ld(0x1.fffffffffffffp-1023L)) },
    { "half the smallest binary64 denormal", "to_double", single(ld(0x1p-1075L)) },
    { "three halves of it", "to_double", single(ld(0x1.8p-1074L)) },
    { "a binary64 denormal tie to even", "to_double", single(ld(0x1.0000000000000cp-1060L)) },
    { "int32 maximum", "to_int32", single(ld(2147483647.0L)) },
    { "just below 2^31 - 1/2", "to_int32", single(ld(0x1.fffffffdfffffffep30L)) },
    { "2^31", "to_int32", single(ld(2147483648.0L)) },
    { "int32 minimum", "to_int32", single(ld(-2147483648.0L)) },
    { "just past -2^31 - 1/2", "to_int32", single(ld(-0x1.0000000100000002p31L)) },
    { "a half, to even", "to_int32", single(ld(0.5L)) },
    { "three halves", "to_int32", single(ld(-1.5L)) },
    { "just below a half", "to_int32", single(ld(0x1.fffffffffffffffep-2L)) },
    { "2^63", "to_int32", single(ld(0x1p63L)) },
    { "the smallest binary32 denormal", "from_float", source(0x00000001) },
    { "the largest binary32 denormal", "from_float", source(0x807FFFFF) },
    { "a binary32 signalling NaN's largest payload", "from_float", source(0x7FBFFFFF) },
    { "the binary32 quiet NaN", "from_float", source(0xFFC00000) },
    { "the smallest binary64 denormal", "from_double", source(0x0000000000000001ULL) },
    { "the largest binary64 normal", "from_double", source(0x7FEFFFFFFFFFFFFFULL) },
    { "a binary64 signalling NaN", "from_double", source(0xFFF4000000000000ULL) },
    { "int32 minimum loaded", "from_int32", source(0x80000000U) },
    { "int32 maximum loaded", "from_int32", source(0x7FFFFFFFU) },
    { "an integer at 2^63 - 1 ulp", "round_to_integer", single(ld(0x1.fffffffffffffffep62L)) },
    { "a half-integer tie at 2^62", "round_to_integer", single(ld(0x1.fffffffffffffffep61L)) },
    { "2.5 to even", "round_to_integer", single(ld(2.5L)) },
    { "just below a half", "round_to_integer", single(ld(-0x1.fffffffffffffffep-2L)) },
    { "a denormal", "round_to_integer", single(max_denormal) },
};

TEST_F(SoftExtendedX87, HandPickedOperandsMatchTheHardware)
{
    Tally tally;
    // Every operation gets every pair, though the unary ones read just a. The from_ operations see
    // only zero bits here and depend on the named cases for their coverage.
    for (const Operation& op : operations) {
        for (const Extended& a : notable) {
            for (const Extended& b : notable) {
                tally.check(op, pair(a, b));
            }
        }
    }
    // pair leaves n at 0, so scale needs its own loop. The values surround the limits: 1 times
    // 2^-16445 is the smallest denormal and 2^-16446 half of it, a tie; 2^16383 is still finite
    // and 2^16384 overflows.
    for (const int n : { -32767, -16446, -16445, -16383, -64, -1, 0, 1, 64, 16383, 16384, 32767 }) {
        for (const Extended& a : notable) {
            tally.check(operation("scale"), { a, {}, 0, n });
        }
    }
    for (const NamedCase& named : named_cases) {
        SCOPED_TRACE(named.what);
        tally.check(operation(named.operation), named.operands);
    }
    std::printf("[ soft     ] table: %" PRIu64 " cases, %" PRIu64 " differences\n", tally.cases(),
        tally.differences());
    // check prints only the first few differences; this states the full number.
    EXPECT_EQ(tally.differences(), 0U);
}

TEST_F(SoftExtendedX87, RandomOperandsMatchTheHardware)
{
    const std::uint64_t pairs = pair_count();
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        // Each operation starts its own stream, so a replay with the same seed and pair count
        // gives it the same operands whichever other operations run.
        Random random { run_seed() ^ name_hash(op.name) };
        // One tally for each operation, so that each has its own five reports and its own totals.
        Tally tally;
        for (std::uint64_t k = 0; k < pairs; ++k) {
            tally.check(op, op.draw(random));
        }
        std::printf("[ soft     ] %-16s %" PRIu64 " pairs, %" PRIu64 " differences, %" PRIu64
                    " NaN encodings apart\n",
            op.name, tally.cases(), tally.differences(), tally.nan_encodings());
        EXPECT_EQ(tally.differences(), 0U);
    }
}

// ---------------------------------------------------------------------------
// The functions against MPFR.

constexpr mpfr_prec_t reference_precision = 192;

// Owns one MPFR number and frees it at the end of the scope. A new one holds NaN until a function
// stores into it.
class Real {
public:
    explicit Real(mpfr_prec_t precision = reference_precision) { mpfr_init2(value_, precision); }
    ~Real() { mpfr_clear(value_); }
    // An mpfr_t points to separately allocated digits; a copied object would clear the same memory
    // a second time.
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;

    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// Exact: a finite Extended has 64 bits.
void set_extended(mpfr_ptr out, Extended x)
{
    // x must be finite. The significand is taken as an integer, hence the extra -63: for 1.0 that
    // is 2^63 * 2^-63. Exponent field 0 has the scale of field 1, so denormals are read with 1.
    const int biased = soft::biased_exponent(x);
    mpfr_set_ui_2exp(out, x.significand, (biased == 0 ? 1 : biased) - 16383 - 63, MPFR_RNDN);
    if (soft::is_negative(x)) {
        mpfr_neg(out, out, MPFR_RNDN);
    }
}

// |got - exact| in units of the format's last place at exact.
double ulp_error(Extended got, mpfr_ptr exact)
{
    // With an exact value of zero there is no last place to measure in, so only a zero result
    // counts as right.
    if (mpfr_zero_p(exact)) {
        return soft::is_zero(got) ? 0 : INFINITY;
    }
    // An infinity or NaN can't be turned into an MPFR value by set_extended; an infinite error
    // makes the caller's bound fail.
    if (!soft::is_finite(got)) {
        return INFINITY;
    }
    // Twice the precision, so that subtracting two nearby values loses no bits of the small
    // remainder being measured.
    Real difference { 2 * reference_precision };
    set_extended(difference.get(), got);
    mpfr_sub(difference.get(), difference.get(), exact, MPFR_RNDN);
    // MPFR puts the mantissa between 1/2 and 1, so its exponent is one above the usual: 1.0 has
    // exponent 1, which gives binade 0 and a last place of 2^-63. The floor of -16382 reflects
    // that all denormals share the last place 2^-16445.
    const long binade = std::max<long>(mpfr_get_exp(exact) - 1, -16382);
    mpfr_mul_2si(difference.get(), difference.get(), -(binade - 63), MPFR_RNDN);
    return std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN));
}

// Within 0.5 ulp and the tiny remainder the unit's comments account for.
constexpr double ulp_bound = 0.5 + 0x1p-16;

// Draws positive finite values only; zeros, negatives, infinities and NaNs are left to
// special_cases.
Extended draw_log2_argument(Random& random)
{
    switch (random.below(5)) {
    case 0: // near 1, where the result is formed relative to x - 1
        return random.coin() ? make(false, 16383, top | random.next() >> random.between(1, 63))
                             : make(false, 16382, ~0ULL - (random.next() >> random.between(1, 63)));
    case 1: // at the table's split points
        // The odd multiple of 2^54 adds (2j + 1)/512 to the 1 of the significand, for j from 0 to
        // 127, and the last term moves up to two units to either side.
        return make(false, 16383 + random.between(-2, 2),
            top + (static_cast<std::uint64_t>(random.between(0, 127)) * 2 + 1) * (1ULL << 54)
                + static_cast<std::uint64_t>(random.between(-2, 2)));
    case 2:
        return with_exponent(random, random.between(-66, 0), false);
    default:
        return with_exponent(
            random, random.coin() ? random.between(1, 0x7FFE) : 16383 + random.between(-70, 70), false);
    }
}

// |f| <= 1/2.
Extended draw_exp2m1_argument(Random& random)
{
    const bool negative = random.coin();
    switch (random.below(4)) {
    case 0: { // at the table's split points (2k + 1)/128
        const long double point = (2 * random.between(0, 31) + 1) / 128.0L;
        Extended f = ld(negative ? -point : point);
        // The two loops draw their step counts separately: up to two steps up, then up to two
        // down, so f ends within two units of the point.
        for (int step = random.between(-2, 2); step > 0; --step) {
            f = next_up(f);
        }
        for (int step = random.between(-2, 2); step < 0; ++step) {
            f = next_down(f);
        }
        return f;
    }
    case 1:
        return with_exponent(random, random.between(-66, 16383 - 70), negative);
    default:
        // The largest exponent here is 16381, so the magnitude stays below 1/2. The ends
        // themselves, 1/2 and -1/2, are added by the test.
        return with_exponent(random, 16383 - random.between(2, 70), negative);
    }
}

// Around the split points of a and of 1/a, and over every range.
Extended draw_arctangent_argument(Random& random)
{
    const bool negative = random.coin();
    switch (random.below(5)) {
    case 0: {
        const long double point = (2 * random.between(0, 63) + 1) / 128.0L;
        // The points run from 1/128 to 127/128 and their reciprocals from 128/127 to 128, so both
        // arctangent functions get their own.
        Extended a = ld(random.coin() ? point : 1 / point);
        for (int step = random.between(0, 2); step > 0; --step) {
            a = random.coin() ? next_up(a) : next_down(a);
        }
        // The sign goes on last, after the steps were taken on the positive value.
        return negative
            ? Extended { a.significand, static_cast<std::uint16_t>(a.sign_exponent | soft::sign_bit) }
            : a;
    }
    case 1:
        return with_exponent(random, random.between(-66, 0x7FFE), negative);
    default:
        return with_exponent(random, 16383 + random.between(-72, 72), negative);
    }
}

// The two arctangent primitives' ranges: a over 1 within 1, 1 over a from 1 on.
bool at_most_one(Extended a)
{
    // Judged on the encoding with the sign ignored: an exponent below the bias means a magnitude
    // under 1, and at the bias only the bare leading bit is exactly 1. The value 1 passes this
    // test and at_least_one, so it belongs to both ranges.
    return soft::biased_exponent(a) < soft::exponent_bias
        || (soft::biased_exponent(a) == soft::exponent_bias && a.significand == top);
}
bool at_least_one(Extended a)
{
    return soft::biased_exponent(a) >= soft::exponent_bias;
}

Extended draw_atan_argument(Random& random)
{
    // Draws again until the value is in range. The source puts many values on each side of 1, so
    // this takes few rounds; a source confined to one side would loop forever.
    for (;;) {
        if (const Extended a = draw_arctangent_argument(random); at_most_one(a)) {
            return a;
        }
    }
}

Extended draw_atan_of_inverse_argument(Random& random)
{
    for (;;) {
        if (const Extended a = draw_arctangent_argument(random); at_least_one(a)) {
            return a;
        }
    }
}

// atan(1 / a), the quotient held far beyond the result's precision.
int mpfr_atan_of_inverse(mpfr_ptr result, mpfr_srcptr a, mpfr_rnd_t rounding)
{
    // The quotient has 768 bits against the result's 192, so its own rounding is far too small to
    // matter. The return value reports only the arctangent's rounding, which is enough: the
    // arctangent of a nonzero binary fraction is not itself one.
    Real inverse { 4 * reference_precision };
    mpfr_ui_div(inverse.get(), 1, a, MPFR_RNDN);
    return mpfr_atan(result, inverse.get(), rounding);
}

struct Function {
    const char* name { nullptr };
    Extended (*unit)(Extended, Status&) { nullptr };
    // The signature of MPFR's own functions, so they go into the table directly; the return value
    // is 0 only when the result is exact.
    int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t) { nullptr };
    Extended (*draw)(Random&) { nullptr };
    // Tried on every run, however few random samples are asked for.
    std::vector<Extended> boundaries {};
};

// Gives each point with the value on either side of it, where an error in a range split shows.
// Neighbours that are zero or infinite, such as the one above max_finite, are left out because
// ulp_error can't measure at them.
std::vector<Extended> with_neighbours(std::initializer_list<Extended> points)
{
    std::vector<Extended> values;
    for (const Extended point : points) {
        for (const Extended value : { next_down(point), point, next_up(point) }) {
            if (finite_nonzero(value)) {
                values.push_back(value);
            }
        }
    }
    return values;
}

// Removes neighbours that stepped out of the function's domain: for atan the value just above 1
// must go, for atan(1/a) the one just below.
std::vector<Extended> within(std::vector<Extended> values, bool (*in_range)(Extended))
{
    std::erase_if(values, [&](Extended value) { return !in_range(value); });
    return values;
}

// exp2m1 has no entry for 1/2 here because its outer neighbour would lie outside the domain; the
// test adds both ends on their own.
const Function functions[] = {
    { "log2", soft::log2, mpfr_log2, draw_log2_argument,
        with_neighbours({ ld(1.0L), ld(2.0L), ld(0x1.6a09e667f3bcc908p0L), ld(0x1.02p0L), ld(0x1.fep0L),
            ld(0x1.fep-1L), encoding(0x0000, 2), max_denormal, min_normal, max_finite, ld(0x1p16383L),
            ld(0x1p-16382L * 3) }) },
    { "exp2m1", soft::exp2m1, mpfr_exp2m1, draw_exp2m1_argument,
        with_neighbours(
            { ld(0x1p-7L), ld(-0x1p-7L), ld(0x1p-6L), ld(0x1.8p-7L), ld(0x1.fep-2L), ld(-0x1.fep-2L),
                ld(0x1p-64L), ld(-0x1p-33L), min_normal, encoding(0x8000, 5), ld(0x1p-16000L) }) },
    { "atan", soft::atan, mpfr_atan, draw_atan_argument,
        within(with_neighbours({ ld(1.0L), ld(-1.0L), ld(0x1p-7L), ld(0x1p-33L), ld(0x1p-16382L),
                   encoding(0x0000, 7), ld(63.5L / 64.0L), ld(0x1.ffp-1L) }),
            at_most_one) },
    { "atan(1/a)", soft::atan_of_inverse, mpfr_atan_of_inverse, draw_atan_of_inverse_argument,
        within(with_neighbours({ ld(1.0L), ld(-1.0L), ld(128.0L), ld(0x1p32L), ld(0x1p64L), ld(0x1p16000L),
                   max_finite, ld(64.0L / 63.5L) }),
            at_least_one) },
};

TEST(SoftExtendedFunctions, AreWithinTheirBoundOfMpfr)
{
    // An eighth of the pairs, as MPFR is slow, but at least 1000 even when the variable asks for
    // very few.
    const std::uint64_t samples = std::max<std::uint64_t>(pair_count() / 8, 1000);
    for (const Function& function : functions) {
        SCOPED_TRACE(function.name);
        Random random { run_seed() ^ name_hash(function.name) };
        std::vector<Extended> arguments = function.boundaries;
        if (std::string_view { function.name } == "exp2m1") {
            arguments.push_back(ld(0.5L));
            arguments.push_back(ld(-0.5L));
        }
        for (std::uint64_t k = 0; k < samples; ++k) {
            arguments.push_back(function.draw(random));
        }
        Real argument;
        Real exact;
        double worst = 0;
        Extended worst_argument {};
        std::uint64_t flag_differences = 0;
        std::uint64_t misrounded = 0;
        for (const Extended x : arguments) {
            Status status;
            const Extended got = function.unit(x, status);
            set_extended(argument.get(), x);
            // A ternary value of 0 says that the result is exact, as for log2 of 2^k, which is k.
            // In that case the unit must not raise inexact.
            const int ternary = function.reference(exact.get(), argument.get(), MPFR_RNDN);
            const double error = ulp_error(got, exact.get());
            // Counted and printed but not a failure, since the bound allows slightly more than
            // half a unit.
            if (!(got == ld(mpfr_get_ld(exact.get(), MPFR_RNDN)))) {
                ++misrounded;
            }
            // An infinite error replaces whatever was the worst and stays there to the end, so the
            // final comparison reports it.
            if (!(error <= worst)) {
                worst = error;
                worst_argument = x;
            }
            // Taken from the returned encoding, which makes it tininess after rounding: a result
            // rounded up to the smallest normal has exponent 1 and is not tiny.
            const bool tiny = soft::biased_exponent(got) == 0;
            // The flags are derived, not looked up: inexact when MPFR had to round, denormal from
            // the operand alone, and underflow only for a result both tiny and inexact.
            const std::uint16_t expected = static_cast<std::uint16_t>((ternary != 0 ? condition::inexact : 0)
                | (soft::is_denormal(x) ? condition::denormal : 0)
                | (tiny && ternary != 0 ? condition::underflow : 0));
            // The && keeps the counter from moving on matching flags, so it counts real
            // differences and prints the first three.
            if (status.flags != expected && ++flag_differences <= 3) {
                ADD_FAILURE() << function.name << " of " << describe(single(x)) << " raised " << status.flags;
            }
        }
        std::printf("[ soft     ] %-8s %zu arguments, largest error %.7f ulp (at %04x:%016" PRIx64
                    "), %" PRIu64 " not correctly rounded\n",
            function.name, arguments.size(), worst, worst_argument.sign_exponent, worst_argument.significand,
            misrounded);
        EXPECT_LE(worst, ulp_bound) << "at " << describe(single(worst_argument));
        EXPECT_EQ(flag_differences, 0U);
    }
}

TEST(SoftExtendedFunctions, ScaleIsExactOrRoundedOnce)
{
    const std::uint64_t samples = std::max<std::uint64_t>(pair_count() / 8, 1000);
    // A label of its own, so that the operands differ from those of the x87 comparison of scale.
    Random random { run_seed() ^ name_hash("scale/mpfr") };
    Real scaled;
    std::uint64_t differences = 0;
    for (std::uint64_t k = 0; k < samples; ++k) {
        const Operands o = draw_scale(random);
        // Zeros, infinities and NaNs have no scaled reference to compare with; the x87 tests cover
        // them.
        if (!finite_nonzero(o.a)) {
            continue;
        }
        Status status;
        const Extended got = soft::scale(o.a, o.n, status);
        set_extended(scaled.get(), o.a);
        // In MPFR only the exponent changes, so this step is exact and the conversion below does
        // the single rounding, into the denormals or to infinity where needed. A unit that rounded
        // twice would differ at ties.
        mpfr_mul_2si(scaled.get(), scaled.get(), o.n, MPFR_RNDN);
        const Extended expected = ld(mpfr_get_ld(scaled.get(), MPFR_RNDN));
        if (!(got == expected) && ++differences <= 3) {
            ADD_FAILURE() << describe(o) << " gave " << describe(extended_outcome(got, 0)) << ", MPFR "
                          << describe(extended_outcome(expected, 0));
        }
    }
    EXPECT_EQ(differences, 0U);
}

TEST(SoftExtendedFunctions, ConstantsAreTheNearestExtended)
{
    Real exact;
    mpfr_const_log2(exact.get(), MPFR_RNDN);
    EXPECT_EQ(ld(mpfr_get_ld(exact.get(), MPFR_RNDN)), soft::ln2);
    mpfr_const_pi(exact.get(), MPFR_RNDN);
    // Halving changes only the exponent, so the constant still has a single rounding to 64 bits
    // ahead of it.
    mpfr_div_2ui(exact.get(), exact.get(), 1, MPFR_RNDN);
    EXPECT_EQ(ld(mpfr_get_ld(exact.get(), MPFR_RNDN)), soft::half_pi);
}

struct SpecialCase {
    const char* what { nullptr };
    Extended (*function)(Extended, Status&) { nullptr };
    Extended argument {};
    Extended expected {};
    // The complete set of conditions expected, not a minimum: an extra one fails as well.
    std::uint16_t flags { 0 };
};

// Inputs the MPFR comparison can't take or judge: zeros, infinities, NaNs and values outside a
// function's domain, along with exact logarithms. A NaN has to keep its payload and sign, and a
// signalling one comes back quieted, so top | 7 returns as quiet | 7.
const SpecialCase special_cases[] = {
    { "log2 of 1 is +0", soft::log2, ld(1.0L), plus_zero, 0 },
    { "log2 of a power of two is exact", soft::log2, ld(0x1p-16382L), ld(-16382.0L), 0 },
    { "log2 of the smallest denormal is exact", soft::log2, min_denormal, ld(-16445.0L),
        condition::denormal },
    { "log2 of +0", soft::log2, plus_zero, minus_infinity, condition::zero_divide },
    { "log2 of -0", soft::log2, minus_zero, minus_infinity, condition::zero_divide },
    { "log2 of a negative", soft::log2, ld(-2.0L), soft::indefinite, condition::invalid },
    { "log2 of -infinity", soft::log2, minus_infinity, soft::indefinite, condition::invalid },
    { "log2 of +infinity", soft::log2, plus_infinity, plus_infinity, 0 },
    { "log2 of a quiet NaN", soft::log2, encoding(0xFFFF, quiet | 7), encoding(0xFFFF, quiet | 7), 0 },
    { "log2 of a signalling NaN", soft::log2, encoding(0x7FFF, top | 7), encoding(0x7FFF, quiet | 7),
        condition::invalid },
    { "exp2m1 of +0", soft::exp2m1, plus_zero, plus_zero, 0 },
    { "exp2m1 of -0", soft::exp2m1, minus_zero, minus_zero, 0 },
    { "exp2m1 beyond 1/2", soft::exp2m1, ld(0x1.0000000000000002p-1L), soft::indefinite, condition::invalid },
    { "exp2m1 of an infinity", soft::exp2m1, minus_infinity, soft::indefinite, condition::invalid },
    { "exp2m1 of a NaN", soft::exp2m1, encoding(0x7FFF, quiet), encoding(0x7FFF, quiet), 0 },
    { "atan of -0", soft::atan, minus_zero, minus_zero, 0 },
    { "atan beyond 1", soft::atan, ld(0x1.0000000000000002p0L), soft::indefinite, condition::invalid },
    { "atan of an infinity", soft::atan, plus_infinity, soft::indefinite, condition::invalid },
    { "atan(1/a) of +infinity is +0", soft::atan_of_inverse, plus_infinity, plus_zero, 0 },
    { "atan(1/a) of -infinity is -0", soft::atan_of_inverse, minus_infinity, minus_zero, 0 },
    { "atan(1/a) below 1", soft::atan_of_inverse, ld(-0x1.fffffffffffffffep-1L), soft::indefinite,
        condition::invalid },
    { "atan(1/a) of +0", soft::atan_of_inverse, plus_zero, soft::indefinite, condition::invalid },
    { "atan of a signalling NaN", soft::atan, encoding(0xFFFF, top | 1), encoding(0xFFFF, quiet | 1),
        condition::invalid },
};

TEST(SoftExtendedFunctions, GiveTheX87ValuesForTheSpecialClasses)
{
    for (const SpecialCase& special : special_cases) {
        SCOPED_TRACE(special.what);
        Status status;
        const Extended got = special.function(special.argument, status);
        EXPECT_EQ(describe(extended_outcome(got, status.flags)),
            describe(extended_outcome(special.expected, special.flags)));
    }
}

// 2^t in one call against its steps as separate operations, at the edges
// of the rounding to an integer and of the split into whole and fraction.
Extended exp2_by_steps(Extended t, Status& status)
{
    const Extended one = ld(1.0L);
    // For t = -3.5 the tie goes to the even -4, f is 0.5, and 2^0.5 * 2^-4 = 0.0884 is 2^-3.5. All
    // the steps write to one Status, so their conditions are gathered for the comparison.
    const Extended n = soft::round_to_integer(t, status);
    const Extended f = soft::sub(t, n, status);
    // Works on |f|, the sign being rebuilt from the encoding; the 1 that exp2m1 leaves out is
    // added back here.
    Extended r
        = soft::add(one, soft::exp2m1(make(false, soft::biased_exponent(f), f.significand), status), status);
    // 2^-|f| is 1 / 2^|f|. For t = 2.75, n is 3 and f is -0.25: 1 / 1.1892 = 0.8409, and times 8
    // that is 6.727. A zero f skips the division whatever its sign.
    if (soft::is_negative(f) && !soft::is_zero(f)) {
        r = soft::div(one, r, status);
    }
    return soft::scale(r, soft::to_int32(n, status), status);
}

struct Exp2Case {
    const char* what;
    Extended t;
};

// Neighbours of a half change n, and with it the sign of f. 16384.25 needs a scale one past the
// largest exponent, and -16390.75 splits into -16391 and 0.25, which ends among the denormals.
const Exp2Case exp2_cases[] = {
    { "+0", plus_zero },
    { "-0", minus_zero },
    { "a denormal", max_denormal },
    { "a negative denormal", make(true, 0, 1) },
    { "the smallest normal", min_normal },
    { "a tiny t", ld(-0x1.8p-70L) },
    { "just below a half", ld(0x1.fffffffffffffffep-2L) },
    { "a half, which rounds to 0", ld(0.5L) },
    { "minus a half", ld(-0.5L) },
    { "just above a half", ld(0x1.0000000000000002p-1L) },
    { "just below minus a half", ld(-0x1.0000000000000002p-1L) },
    { "one", ld(1.0L) },
    { "just below one", ld(0x1.fffffffffffffffep-1L) },
    { "a tie to even, down", ld(2.5L) },
    { "a tie to even, up", ld(-3.5L) },
    { "an integer, whose fraction is +0", ld(-7.0L) },
    { "the largest scale to a normal", ld(16383.25L) },
    { "an overflow of the scale", ld(16384.25L) },
    { "a scale into the denormals", ld(-16390.75L) },
    { "just below the limit", ld(32767.499999L) },
    { "a t of 2^15, beyond the split", ld(32768.0L) },
};

TEST(SoftExtendedFunctions, Exp2GivesItsStepsResultAndConditions)
{
    for (const Exp2Case& c : exp2_cases) {
        SCOPED_TRACE(c.what);
        // Separate and both fresh, so the two sets of conditions can be compared. The single call
        // has to match its steps in every bit and flag; being close is not enough.
        Status fused;
        Status steps;
        const Extended got = soft::exp2(c.t, fused);
        const Extended expected = exp2_by_steps(c.t, steps);
        EXPECT_EQ(
            describe(extended_outcome(got, fused.flags)), describe(extended_outcome(expected, steps.flags)));
    }
}

} // namespace

#else

// On other processors the suite reports a skip instead of passing with no tests. The unit's header
// is included ahead of the platform check, so it is still compiled there.
TEST(SoftExtended, NeedsTheX87AsItsReference)
{
    GTEST_SKIP() << "the differential test runs where long double is the x87 format";
}

#endif
