// The software extended unit beside the x87's own long double: each
// operation and function as soft/X and x87/X over the same operands, and at
// the end soft time over x87 time for every pair. Operands are the
// picture's: sums of squares in (0, 10), quotients over every range.

#include "bench/pair_ratio_reporter.h"
#include "runtime/numeric/soft_extended.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace {

namespace soft = vordel::runtime::soft;
using soft::Extended;

// Every operand table has this length, and the index in over_operands wraps at it.
constexpr std::size_t operand_count = 64;

// Operands that the compiler cannot fold, as long doubles.
struct Operands {
    std::array<long double, operand_count> sums {}; // (0, 10)
    std::array<long double, operand_count> quotients {}; // 2^-20 .. 2^20, both signs
    std::array<long double, operand_count> fractions {}; // [-1/2, 1/2]
    std::array<int, operand_count> powers {};

    Operands()
    {
        for (std::size_t i = 0; i < operand_count; ++i) {
            const long double step = static_cast<long double>(i) / operand_count;
            // 37 shares no factor with 64, so i * 37 % 64 takes each value from 0 to 63 once, in
            // scattered order. The sums run from 0.01 to about 9.83, and neighbours lie apart:
            // sums[0] is 0.01, sums[1] about 5.78.
            sums[i] = 0.01L + 9.98L * static_cast<long double>((i * 37) % operand_count) / operand_count;
            // Even indices are positive, odd ones negative. At i = 32 the step is 0.5, the power
            // is 2^0 and the quotient 1.2345; the factor keeps whole exponents from giving exact
            // powers of two.
            quotients[i] = (i % 2 == 0 ? 1 : -1) * std::exp2(-20.0L + 40.0L * step) * 1.2345L;
            // The small offset keeps zero out: i = 32 gives 0.0046875. The ends are -0.4953125 and
            // 0.4890625.
            fractions[i] = -0.5L + step + 0.3L / operand_count;
            // Runs from -20 to 20, then starts again: i = 40 gives 20, i = 41 gives -20.
            powers[i] = static_cast<int>(i % 41) - 20;
        }
    }
};
const Operands operands;

#if defined(__x86_64__) || defined(__i386__)
Extended extended(long double value)
{
    return soft::from_long_double(value);
}
#else
// No x87 to convert from: the few values the operands need, through the unit.
Extended extended(long double value)
{
    // Takes the flags of the conversion, which nothing reads, so that they stay out of the Status
    // the benchmarks share.
    soft::Status ignored;
    return soft::from_double(static_cast<double>(value), ignored);
}
#endif

// Converts a whole table before any benchmark runs, so the conversion is not part of the timings.
template <std::size_t N>
std::array<Extended, N> extended_all(const std::array<long double, N>& values)
{
    std::array<Extended, N> result {};
    for (std::size_t i = 0; i < N; ++i) {
        result[i] = extended(values[i]);
    }
    return result;
}

// These tables must stay below operands: objects at namespace scope in one file are initialised in
// order of definition, and above it they would be filled from zeros.
const auto soft_sums = extended_all(operands.sums);
const auto soft_quotients = extended_all(operands.quotients);
const auto soft_fractions = extended_all(operands.fractions);

// Runs work(i) for i over the operands, one per iteration.
template <typename Work>
void over_operands(benchmark::State& state, Work work)
{
    std::size_t i = 0;
    for (auto _ : state) {
        auto result = work(i);
        // Keeps the compiler from removing a call whose result nobody reads. This and the index
        // step cost both sides alike, which draws the ratios of very short operations towards 1.
        benchmark::DoNotOptimize(result);
        i = (i + 1) % operand_count;
    }
}

template <typename Work>
void register_one(const std::string& name, Work work)
{
    // The lambda holds its own copy of work, because the benchmark runs long after the registering
    // function has returned.
    benchmark::RegisterBenchmark(
        name.c_str(), [work](benchmark::State& state) { over_operands(state, work); });
}

// Gives the second operand of the two-operand benchmarks; the last index, 63, is paired with 0.
std::size_t next(std::size_t i)
{
    return (i + 1) % operand_count;
}

// The unit's work keeps its flags in one Status, as a caller would.
soft::Status status;

// The part of a name after the slash must be spelt as in register_x87, or the reporter finds no
// pair and prints no ratio.
void register_soft()
{
    register_one(
        "soft/add", [](std::size_t i) { return soft::add(soft_sums[i], soft_sums[next(i)], status); });
    register_one(
        "soft/sub", [](std::size_t i) { return soft::sub(soft_sums[i], soft_sums[next(i)], status); });
    register_one(
        "soft/mul", [](std::size_t i) { return soft::mul(soft_sums[i], soft_sums[next(i)], status); });
    register_one(
        "soft/div", [](std::size_t i) { return soft::div(soft_sums[i], soft_sums[next(i)], status); });
    register_one("soft/compare",
        [](std::size_t i) { return soft::compare(soft_sums[i], soft_sums[next(i)], status); });
    register_one("soft/to_float", [](std::size_t i) { return soft::to_float(soft_quotients[i], status); });
    register_one("soft/to_double", [](std::size_t i) { return soft::to_double(soft_quotients[i], status); });
    register_one("soft/to_int32", [](std::size_t i) { return soft::to_int32(soft_sums[i], status); });
    // The narrowing to float happens inside the timed call, as it does in x87/from_float, so both
    // sides carry it.
    register_one("soft/from_float",
        [](std::size_t i) { return soft::from_float(static_cast<float>(operands.quotients[i]), status); });
    register_one("soft/from_double",
        [](std::size_t i) { return soft::from_double(static_cast<double>(operands.quotients[i]), status); });
    register_one(
        "soft/round_to_integer", [](std::size_t i) { return soft::round_to_integer(soft_sums[i], status); });
    register_one("soft/scale",
        [](std::size_t i) { return soft::scale(soft_quotients[i], operands.powers[i], status); });
    register_one("soft/log2", [](std::size_t i) { return soft::log2(soft_sums[i], status); });
    register_one("soft/exp2m1", [](std::size_t i) { return soft::exp2m1(soft_fractions[i], status); });
    register_one("soft/atan", [](std::size_t i) {
        // Below 1 in magnitude of the quotient over 1, else of 1 over it.
        const Extended q = soft_quotients[i];
        // A biased exponent below the bias means a magnitude below 1. At i = 30 the quotient is
        // about 0.519 and goes to atan; at i = 32 it is 1.2345, its exponent equals the bias, and
        // it goes to atan_of_inverse.
        return soft::biased_exponent(q) < soft::exponent_bias ? soft::atan(q, status)
                                                              : soft::atan_of_inverse(q, status);
    });
}

#if defined(__x86_64__) || defined(__i386__)
// 2^f - 1 has no library function on long double: the instruction itself.
long double x87_exp2m1(long double f)
{
    // The "+t" constraint puts f on top of the x87 stack and takes the result from the same place.
    // The instruction is defined only for operands from -1 to 1, which the fractions keep to.
    asm("f2xm1" : "+t"(f));
    return f;
}

void register_x87()
{
    register_one("x87/add", [](std::size_t i) { return operands.sums[i] + operands.sums[next(i)]; });
    register_one("x87/sub", [](std::size_t i) { return operands.sums[i] - operands.sums[next(i)]; });
    register_one("x87/mul", [](std::size_t i) { return operands.sums[i] * operands.sums[next(i)]; });
    register_one("x87/div", [](std::size_t i) { return operands.sums[i] / operands.sums[next(i)]; });
    register_one(
        "x87/compare", [](std::size_t i) { return std::isless(operands.sums[i], operands.sums[next(i)]); });
    register_one("x87/to_float", [](std::size_t i) { return static_cast<float>(operands.quotients[i]); });
    register_one("x87/to_double", [](std::size_t i) { return static_cast<double>(operands.quotients[i]); });
    // lrint rounds by the current rounding mode, where a plain cast would truncate. The sums stay
    // below 10, so the narrowing to 32 bits loses nothing.
    register_one("x87/to_int32",
        [](std::size_t i) { return static_cast<std::int32_t>(std::lrint(operands.sums[i])); });
    register_one("x87/from_float", [](std::size_t i) {
        const auto single = static_cast<float>(operands.quotients[i]);
        // Makes the narrowed value exist as a float before it is widened again.
        benchmark::DoNotOptimize(single);
        return static_cast<long double>(single);
    });
    register_one("x87/from_double", [](std::size_t i) {
        const auto value = static_cast<double>(operands.quotients[i]);
        benchmark::DoNotOptimize(value);
        return static_cast<long double>(value);
    });
    register_one("x87/round_to_integer", [](std::size_t i) { return std::rint(operands.sums[i]); });
    register_one(
        "x87/scale", [](std::size_t i) { return std::scalbn(operands.quotients[i], operands.powers[i]); });
    register_one("x87/log2", [](std::size_t i) { return std::log2(operands.sums[i]); });
    register_one("x87/exp2m1", [](std::size_t i) { return x87_exp2m1(operands.fractions[i]); });
    register_one("x87/atan", [](std::size_t i) { return std::atan(operands.quotients[i]); });
}
#endif

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the library's own flags out of argv, so whatever is left is an
    // error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    register_soft();
#if defined(__x86_64__) || defined(__i386__)
    // Where this is compiled out, the soft benchmarks still run and the ratio table has only its
    // heading.
    register_x87();
#endif
    // With soft as the numerator, a ratio above 1 means that the software unit is slower.
    vordel::bench::PairRatioReporter reporter { "soft", "x87" };
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
