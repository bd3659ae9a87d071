/*
 * Checks the power function by the class and sign of its two operands, by what a store to single
 * makes of its result, and by its relative accuracy. Each call runs inside error_of on a freshly
 * started numeric unit. The first tables demand exact results, the sign of zero included, while
 * the accuracy test allows a small relative error, since its results pass through a logarithm and
 * an exponential.
 */
#include "runtime/numeric/numeric_function_bodies.h"
#include "runtime/numeric/numeric_operations.h"
#include "tests/runtime/numeric_test_support.h"

#include <cmath>

namespace vordel::numeric_test {
namespace {

using runtime::WorkingReal;

constexpr RunTimeError e5 = RunTimeError::illegal_function_call;
constexpr RunTimeError e6 = RunTimeError::overflow;
constexpr RunTimeError none = RunTimeError::none;

TEST_F(NumericTest, PowerTakesItsSpecialCasesByClassAndSign)
{
    struct Case {
        const char* what;
        long double base;
        long double exponent;
        RunTimeError error;
        long double result;
    } const cases[] = {
        { "(-2)^2", -2, 2, none, 4 },
        { "(-2)^3", -2, 3, none, -8 },
        { "(-2)^-1", -2, -1, none, -0.5L },
        { "(-2)^0.5", -2, 0.5L, e5, 0 },
        { "(-8)^(1/3)", -8, 1.0L / 3, e5, 0 },
        { "(-1)^(2^63)", -1, 0x1p63L, none, 1 },
        { "(-1)^(2^63 + 1): the units bit at the last place", -1, 0x1p63L + 1, none, -1 },
        { "(-1)^(2^64) is too large an integer", -1, 0x1p64L, e5, 0 },
        { "finite^0", 5, 0, none, 1 },
        { "negative^-0", -5, -0.0L, none, 1 },
        { "finite^denormal counts as ^0", 5, smallest_denormal, none, 1 },
        { "finite^NaN", 5, quiet_nan, e5, 0 },
        { "2^40000", 2, 40000, e6, 0 },
        { "2^-40000", 2, -40000, none, 0 },
        { "2^32767.5 is beyond any scaling", 2, 32767.5L, e6, 0 },
        { "2^-32767.5", 2, -32767.5L, none, 0 },
        { "2^20000 overflows the range to +inf", 2, 20000, none, infinity },
        { "2^-16400 is a denormal", 2, -16400, none, 0x1p-16400L },
        { "2^-16446 rounds to zero", 2, -16446, none, 0 },
        { "2^+inf", 2, infinity, e6, 0 },
        { "0.5^+inf does not depend on the base below 1", 0.5L, infinity, e6, 0 },
        { "2^-inf", 2, -infinity, none, 0 },
        { "0.5^-inf", 0.5L, -infinity, none, 0 },
        { "(-2)^+inf", -2, infinity, e5, 0 },
        { "(-0.5)^-inf", -0.5L, -infinity, e5, 0 },
        { "0^0", 0, 0, none, 1 },
        { "0^2", 0, 2, none, 0 },
        { "(-0)^3 is +0", -0.0L, 3, none, 0 },
        { "0^-1", 0, -1, e5, 0 },
        { "denormal^2 counts as 0^2", smallest_denormal, 2, none, 0 },
        { "denormal^-1 counts as 0^-1", smallest_denormal, -1, e5, 0 },
        { "0^NaN", 0, quiet_nan, e5, 0 },
        { "0^+inf", 0, infinity, none, 0 },
        { "0^-inf", 0, -infinity, e5, 0 },
        { "NaN^2", quiet_nan, 2, e5, 0 },
        { "NaN^0", quiet_nan, 0, e5, 0 },
        { "NaN^NaN", quiet_nan, quiet_nan, e6, 0 },
        { "NaN^inf", quiet_nan, infinity, e5, 0 },
        { "(+inf)^2", infinity, 2, e6, 0 },
        { "(+inf)^-2", infinity, -2, none, 0 },
        { "(-inf)^2", -infinity, 2, e5, 0 },
        { "inf^0", infinity, 0, e5, 0 },
        { "inf^NaN", infinity, quiet_nan, e5, 0 },
        { "(+inf)^+inf", infinity, infinity, e6, 0 },
        { "(+inf)^-inf", infinity, -infinity, none, 0 },
        { "(-inf)^+inf", -infinity, infinity, e5, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingReal result;
        EXPECT_EQ(error_of([&] {
            result = runtime::real_power(WorkingReal::from_host(c.base), WorkingReal::from_host(c.exponent));
        }),
            c.error);
        // For a raising row the call never returned a value, so there is nothing to compare.
        if (c.error == none) {
            EXPECT_TRUE(same_value(result.value(), c.result)) << result.value();
        }
    }
}

// The exponent field is that of 1 but the explicit integer bit is clear, an encoding the x87 does
// not accept as a number. The power must raise the same error as for NaN^2 and not compute with
// 0.5, the value the bits would add up to.
TEST_F(NumericTest, AnUnnormalBaseCountsAsNaN)
{
    EXPECT_EQ(error_of([] {
        runtime::real_power(
            WorkingReal { extended_from_fields(0x3FFF, 0x4000000000000000) }, WorkingReal { 2.0 });
    }),
        e5);
}

// Two separate steps can raise: the power, and then the store. 10^50 is well within the extended
// range but above the largest single, about 3.4e38, so the store raises; 2^20000 is already +inf
// when it reaches the store, which passes infinities through. 1e-40 is below the smallest normal
// single, about 1.2e-38, and is kept as a denormal.
TEST_F(NumericTest, APowerIsStoredByTheStoreRules)
{
    struct Case {
        const char* what;
        long double base;
        long double exponent;
        RunTimeError error;
        float stored;
    } const cases[] = {
        { "(-2)^2", -2, 2, none, 4 },
        { "(-2)^3", -2, 3, none, -8 },
        { "3^2", 3, 2, none, 9 },
        { "10^50 is computed but too large to store", 10, 50, e6, 0 },
        { "2^20000 is stored as +inf", 2, 20000, none, std::numeric_limits<float>::infinity() },
        { "(1e-20)^2 stores a denormal", 1e-20L, 2, none, 1e-40F },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float stored = 0;
        EXPECT_EQ(error_of([&] {
            stored = runtime::store_single(
                runtime::real_power(WorkingReal::from_host(c.base), WorkingReal::from_host(c.exponent)));
        }),
            c.error);
        if (c.error == none) {
            EXPECT_TRUE(same_value(stored, c.stored)) << stored;
        }
    }
}

TEST_F(NumericTest, PowerKeepsItsAccuracyForSmallAndLargeResults)
{
    // Splitting exponent * log2(base) into an integer and a fraction keeps
    // these near the extended precision; 2^t - 1 over the whole t would not.
    struct Case {
        long double base;
        long double exponent;
        long double exact;
    } const cases[] = {
        { 1e-30L, 2, 1e-60L },
        { 0.1L, -3, 1000 },
        { 10, 50, 1e50L },
        { 1.0009765625L, 2, 1.00195407867431640625L },
        { 0x1p-8000L, 2, 0x1p-16000L },
        { 3, 0.5L, 1.7320508075688772935274463415058723669L },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << "^" << c.exponent);
        WorkingReal result;
        // Asserted, not merely expected, because after a raise result would hold no power to
        // measure.
        ASSERT_EQ(error_of([&] {
            result = runtime::real_power(WorkingReal::from_host(c.base), WorkingReal::from_host(c.exponent));
        }),
            none);
        // The error is relative, and each exact value is positive, so the division needs no guard.
        // The bound of 2^-56 is 128 times the spacing of extended values at 1, which is 2^-63.
        EXPECT_LE(std::fabs(result.value() - c.exact) / c.exact, 0x1p-56L) << result.value();
    }
}

} // namespace
} // namespace vordel::numeric_test
