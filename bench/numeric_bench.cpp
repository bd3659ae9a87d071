// The numeric services beside the bare long double work they check: each
// operation, and the picture's whole walk. Every pair is named checked/X
// and raw/X; the summary at the end gives checked time over raw time.

#include "app/grid_walk.h"
#include "bench/bare_arithmetic.h"
#include "bench/bare_picture.h"
#include "bench/pair_ratio_reporter.h"
#include "runtime/numeric/numeric_function_bodies.h"
#include "runtime/numeric/numeric_operations.h"

#include <array>
#include <benchmark/benchmark.h>
#include <bit>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

using vordel::bench::bare_atan;
using vordel::bench::bare_log;
using vordel::bench::bare_power;
using vordel::bench::bare_to_int32;
using vordel::runtime::RealOrder;
using vordel::runtime::StoredReal;
using vordel::runtime::WorkingReal;
namespace rt = vordel::runtime;

// Operands that the compiler cannot fold, spread over [0.5, 2) and signs.
constexpr std::size_t operand_count = 64;
struct Operands {
    std::array<long double, operand_count> a {};
    std::array<long double, operand_count> b {};
    Operands()
    {
        for (std::size_t i = 0; i < operand_count; ++i) {
            // Even places are positive and odd ones negative: a[0] is 0.5, a[1] is -0.5234375 and
            // a[63] is -1.9765625.
            a[i] = (i % 2 == 0 ? 1 : -1) * (0.5L + static_cast<long double>(i) / operand_count * 1.5L);
            // 37 shares no factor with 64, so the product modulo 64 takes each step once: i = 1
            // gives 37, i = 2 gives 10. b therefore has the magnitudes of a in another order, all
            // positive.
            b[i] = 0.5L + static_cast<long double>((i * 37) % operand_count) / operand_count * 1.5L;
        }
    }
};
const Operands operands;

// Times one operation per iteration, going round the operands. DoNotOptimize keeps the unused
// result from being dropped. Loading the operands and stepping the index are timed too, equally on
// both sides, which draws the ratio somewhat towards one.
template <typename Work>
void over_operands(benchmark::State& state, Work work)
{
    std::size_t i = 0;
    for (auto _ : state) {
        auto result = work(operands.a[i], operands.b[i]);
        benchmark::DoNotOptimize(result);
        i = (i + 1) % operand_count;
    }
}

// The checked lambdas call this inside the timed loop, so the conversion from the host's type
// counts as checked time.
WorkingReal w(long double value)
{
    return WorkingReal::from_host(value);
}

// Registers checked/name and raw/name, each over the same operands.
template <typename Checked, typename Raw>
void register_pair(const std::string& name, Checked checked, Raw raw)
{
    // The work is captured by copy because the benchmarks run later, after this function has
    // returned.
    benchmark::RegisterBenchmark(
        ("checked/" + name).c_str(), [checked](benchmark::State& state) { over_operands(state, checked); });
    benchmark::RegisterBenchmark(
        ("raw/" + name).c_str(), [raw](benchmark::State& state) { over_operands(state, raw); });
}

void register_operation_pairs()
{
    using L = long double;
    register_pair(
        "add", [](L a, L b) { return (w(a) + w(b)).value(); }, [](L a, L b) { return a + b; });
    register_pair(
        "subtract", [](L a, L b) { return (w(a) - w(b)).value(); }, [](L a, L b) { return a - b; });
    register_pair(
        "multiply", [](L a, L b) { return (w(a) * w(b)).value(); }, [](L a, L b) { return a * b; });
    register_pair(
        "divide", [](L a, L b) { return (w(a) / w(b)).value(); }, [](L a, L b) { return a / b; });
    // The scaled values stay below 2e30 here and 2e300 in the next pair, within the range of float
    // and double, so neither conversion overflows.
    register_pair(
        "store_single", [](L a, L) { return rt::store_single(w(a * 1e30L)); },
        [](L a, L) { return static_cast<float>(a * 1e30L); });
    register_pair(
        "store_double", [](L a, L) { return rt::store_double(w(a * 1e300L)); },
        [](L a, L) { return static_cast<double>(a * 1e300L); });
    register_pair(
        "compare", [](L a, L b) { return rt::real_compare(w(a), w(b)); },
        [](L a, L b) {
            // Equality is what remains, so unordered has to be ruled out first. The operands do
            // reach it: a and b are equal at places 0, 16, 32 and 48.
            return std::isless(a, b)     ? RealOrder::less
                : std::isgreater(a, b)   ? RealOrder::greater
                : std::isunordered(a, b) ? RealOrder::unordered
                                         : RealOrder::equal;
        });
    // The largest magnitude is 1'976'562.5, well inside 32 bits.
    register_pair(
        "to_int32", [](L a, L) { return rt::real_to_int32(w(a * 1e6L)); },
        [](L a, L) { return bare_to_int32(a * 1e6L); });
    // Half of these bases are negative; bare_power drops the sign, which a square does not need.
    register_pair(
        "power_of_two", [](L a, L) { return rt::real_power(w(a), w(2.0L)).value(); },
        [](L a, L) { return bare_power(a, 2.0L); });
    // The operands change places: b, always positive, is the base, and a gives exponents of both
    // signs.
    register_pair(
        "power", [](L a, L b) { return rt::real_power(w(b), w(a)).value(); },
        [](L a, L b) { return bare_power(b, a); });
    register_pair(
        "log", [](L, L b) { return rt::real_log(w(b)).value(); }, [](L, L b) { return bare_log(b); });
    // Arguments of both signs, with magnitudes from 1.5 to about 5.93.
    register_pair(
        "atan", [](L a, L) { return rt::real_atan(w(a * 3)).value(); },
        [](L a, L) { return bare_atan(a * 3); });
}

// The picture's walk as the program computes it, beside the same walk with
// the bare arithmetic; neither plots.
float checked_walk_once()
{
    // Summing both results of every point makes the returned value depend on the whole walk, so
    // its arithmetic cannot be left out; raw_walk_once adds up the same two.
    float total = 0;
    vordel::app::GridVariables v;
    vordel::app::walk_grid(
        v, [&](const vordel::app::GridVariables& point) { total += point.log_r2 + point.angle; });
    return total;
}

float raw_walk_once()
{
    float total = 0;
    vordel::bench::bare_walk([&](float log_r2, float angle) { total += log_r2 + angle; });
    return total;
}

void checked_walk(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(checked_walk_once());
    }
}
void raw_walk(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(raw_walk_once());
    }
}
// These two are registered before main begins, unlike the operation pairs, and follow the same
// naming so that they form a pair as well.
BENCHMARK(checked_walk)->Name("checked/walk")->Unit(benchmark::kMillisecond);
BENCHMARK(raw_walk)->Name("raw/walk")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Initialize takes the library's own flags out of argv; whatever is left over ends the run
    // with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Comes before any benchmark runs, so both sides of each pair are timed under the same numeric
    // settings.
    rt::establish_numeric_settings();
    register_operation_pairs();
    // These two words must match the prefixes in the registered names.
    vordel::bench::PairRatioReporter reporter { "checked", "raw" };
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
