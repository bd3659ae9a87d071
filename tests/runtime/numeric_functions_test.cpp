/*
 * Runs the logarithm, arctangent and power bodies on chosen arguments and checks the error raised,
 * the exact extended result and the state left in the numeric unit. The two special-case tables
 * and the arctangent's rounding table go through expect_cases, which starts the unit afresh for
 * each row by way of error_of, so that no raised error carries over from one row to the next. The
 * last test calls error_of itself, because it has to read the flags and settings after the
 * function returns and before another operation runs.
 */
#include "runtime/numeric/numeric_function_bodies.h"
#include "runtime/numeric/numeric_operations.h"
#include "runtime/numeric/numeric_settings.h"
#include "runtime/numeric/working_unit.h"
#include "tests/runtime/numeric_test_support.h"

#include <cfenv>
#include <cmath>

namespace vordel::numeric_test {
namespace {

using runtime::WorkingReal;

// pi/2 and ln 2 rounded to nearest extended: the last hex digits of their
// 64-bit significands round up.
constexpr long double half_pi_rounded = 0xC.90FDAA22168C235p-3L;
constexpr long double ln2_rounded = 0xB.17217F7D1CF79ACp-4L;

constexpr RunTimeError e5 = RunTimeError::illegal_function_call;
constexpr RunTimeError e6 = RunTimeError::overflow;
constexpr RunTimeError none = RunTimeError::none;

// One row of a table. The result is compared only where error is none, so the 0 in a raising row
// is not read.
struct FunctionCase {
    const char* what;
    long double argument;
    RunTimeError error;
    long double result;
};

// Calls function once for each row inside error_of, which turns the exception thrown by the way
// out into an error code that can be compared. The fixture is passed in because error_of is its
// member.
template <typename Function>
void expect_cases(NumericTest& test, Function function, std::initializer_list<FunctionCase> cases)
{
    for (const FunctionCase& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingReal result;
        EXPECT_EQ(test.error_of([&] { result = function(WorkingReal::from_host(c.argument)); }), c.error);
        if (c.error == none) {
            // A plain == would accept +0 where atan(-0) must give -0, so the sign is compared too.
            // No tolerance is allowed: a result one unit in the last place off fails.
            EXPECT_TRUE(same_value(result.value(), c.result)) << result.value();
        }
    }
}

// The sign matters for infinities, where +inf is an overflow and -inf an illegal call, but not for
// zeros, which are illegal calls with either sign.
TEST_F(NumericTest, LogarithmTakesItsSpecialCasesByClassAndSign)
{
    expect_cases(*this, runtime::real_log,
        {
            { "log(1)", 1, none, 0 },
            { "log(2) is the constant ln 2", 2, none, ln2_rounded },
            { "log(0)", 0, e5, 0 },
            { "log(-0)", -0.0L, e5, 0 },
            { "log(denormal) counts as log(0)", smallest_denormal, e5, 0 },
            { "log(-1)", -1, e5, 0 },
            { "log(+inf)", infinity, e6, 0 },
            { "log(-inf)", -infinity, e5, 0 },
            { "log(NaN)", quiet_nan, e5, 0 },
        });
}

// Infinities are ordinary arguments here, unlike for the logarithm, and only the NaN row raises.
// The expected pi/4 is half of the rounded pi/2, which is exact because halving changes only the
// exponent.
TEST_F(NumericTest, ArctangentTakesItsSpecialCasesByClassAndSign)
{
    expect_cases(*this, runtime::real_atan,
        {
            { "atan(1) is pi/4", 1, none, half_pi_rounded / 2 },
            { "atan(-1) is -pi/4", -1, none, -half_pi_rounded / 2 },
            { "atan(+0)", 0, none, 0 },
            { "atan(-0) keeps the sign", -0.0L, none, -0.0L },
            { "atan(denormal) is the argument", -smallest_denormal, none, -smallest_denormal },
            { "atan(1e30) is the pi/2 constant", 1e30L, none, half_pi_rounded },
            { "atan(-1e30)", -1e30L, none, -half_pi_rounded },
            { "atan(+inf)", infinity, none, half_pi_rounded },
            { "atan(-inf)", -infinity, none, -half_pi_rounded },
            { "atan(NaN)", quiet_nan, e5, 0 },
        });
}

// Within 1, the arctangent of a over 1, rounded once; beyond it, the
// arctangent of 1 over a, the quotient unrounded, rounded once and taken
// from the pi/2 constant in a second rounding. Each working result below is
// that, worked out to many more bits; the notes say which other way of
// computing it would give a different one.
TEST_F(NumericTest, ArctangentFollowsItsSteps)
{
    expect_cases(*this, runtime::real_atan,
        {
            { "0.75, where pi/2 - atan(4/3) gives one more", 0.75L, none, 0xa.4bc7d1934f70924p-4L },
            { "0.3, where pi/2 - atan(1/0.3) gives three more", 0x9.99999999999999ap-5L, none,
                0x9.539d330f5782f19p-5L },
            { "1e5, where one rounding of atan(1e5) gives one less", 1e5L, none, 0xc.90f86bf4b454094p-3L },
            { "a rounded 1/a, or one rounding, gives another", 0xd.afbbf707ed11b4ap-2L, none,
                0xa.4aa95d2e3c545e6p-3L },
            { "and its negative", -0xd.afbbf707ed11b4ap-2L, none, -0xa.4aa95d2e3c545e6p-3L },
            { "a rounded 1/a gives another", 0xe.ccb9a03200bd968p-3L, none, 0x8.9a15887a61448fp-3L },
        });
}

TEST_F(NumericTest, AFunctionLeavesNoTrappedFlagAndTheFixedSettingsBehind)
{
    using runtime::real_power;
    struct Case {
        const char* what;
        WorkingReal (*function)();
    } const cases[] = {
        { "2^20000 overflows inside",
            [] { return real_power(WorkingReal { 2.0 }, WorkingReal { 20000.0 }); } },
        { "2^-16440 underflows inside",
            [] { return real_power(WorkingReal { 2.0 }, WorkingReal { -16440.0 }); } },
        { "exponent * log2(base) overflows inside, giving +0",
            [] { return real_power(WorkingReal { 0.25 }, WorkingReal::from_host(largest_extended)); } },
        { "3^0.5 is inexact", [] { return real_power(WorkingReal { 3.0 }, WorkingReal { 0.5 }); } },
        { "log(3)", [] { return runtime::real_log(WorkingReal { 3.0 }); } },
        { "atan(3)", [] { return runtime::real_atan(WorkingReal { 3.0 }); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both variables start at the failing value, so a function that raises before they are
        // assigned cannot pass the checks below.
        std::uint16_t flags = 0xFFFF;
        bool settings_held = false;
        EXPECT_EQ(error_of([&] {
            static_cast<void>(c.function());
            // Read before the multiplication further down, so that what is seen is the state the
            // function itself left.
            flags = trapped_flags_raised();
            settings_held = runtime::numeric_unit::holds_fixed_settings();
            // The caller's next operation must not see the function's
            // intermediate overflow.
            static_cast<void>(WorkingReal { 1.0 } * WorkingReal { 2.0 });
        }),
            none);
        EXPECT_EQ(flags, 0);
        EXPECT_TRUE(settings_held);
    }
}

} // namespace
} // namespace vordel::numeric_test
