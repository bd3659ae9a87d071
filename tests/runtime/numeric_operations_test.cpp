/*
 * Checks the arithmetic operators, the stores to single and double, the comparison and the
 * conversion to a 32-bit integer, each against a table of operands, expected errors and expected
 * results. Each row runs its work inside error_of, which starts the numeric unit afresh and
 * reports the error raised, and the value is compared only where no error is expected. Besides the
 * single operations, the tests cover how faults carry over: the first of two faults wins, a
 * failing operation stops the store that would follow it, and a comparison or a load of a NaN
 * leaves nothing for a later operation to raise.
 */
#include "runtime/numeric/numeric_function_bodies.h"
#include "runtime/numeric/numeric_operations.h"
#include "tests/runtime/numeric_test_support.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace vordel::numeric_test {
namespace {

using runtime::RealOrder;
using runtime::WorkingReal;

enum class Op : std::uint8_t { add = 0, subtract = 1, multiply = 2, divide = 3 };

// Lets a table row name its operator as data. Each enumerator returns from inside the switch.
WorkingReal apply(Op op, WorkingReal a, WorkingReal b)
{
    switch (op) {
    case Op::add:
        return a + b;
    case Op::subtract:
        return a - b;
    case Op::multiply:
        return a * b;
    case Op::divide:
        return a / b;
    }
    // Reached only for a value outside the four enumerators; it gives the function a return value
    // on that path.
    return {};
}

// The distance from 1 to the next extended value: the 64-bit significand of 1 has its top bit
// worth 2^0 and its last bit worth 2^-63.
constexpr long double ulp_of_one = 0x1p-63L;
constexpr long double largest = largest_extended;

// Only a non-NaN, nonzero dividend over zero is a division by zero; invalid operations such as 0/0
// or inf-inf raise overflow instead. The tie rows show rounding to even: 1 + 2^-64 lies halfway
// between 1 and 1 + 2^-63 and goes down to 1, while 1 + 2^-63 + 2^-64 goes up to 1 + 2^-62.
// Underflow raises nothing: 2^-10000 squared is 2^-20000, below the smallest denormal 2^-16445,
// and gives 0, while 2^-8200 squared is 2^-16400 and is still held as a denormal.
TEST_F(NumericTest, OperationsRoundOnceToTheExtendedFormatAndRaiseTheirFaults)
{
    struct Case {
        const char* what;
        Op op;
        long double a;
        long double b;
        RunTimeError error;
        long double result;
    } const cases[] = {
        { "1/0", Op::divide, 1, 0, RunTimeError::division_by_zero, 0 },
        { "-1/0", Op::divide, -1, 0, RunTimeError::division_by_zero, 0 },
        { "inf/0", Op::divide, infinity, 0, RunTimeError::division_by_zero, 0 },
        { "0/0 is invalid, not a division by zero", Op::divide, 0, 0, RunTimeError::overflow, 0 },
        { "inf/inf", Op::divide, infinity, infinity, RunTimeError::overflow, 0 },
        { "inf-inf", Op::subtract, infinity, infinity, RunTimeError::overflow, 0 },
        { "inf+-inf", Op::add, infinity, -infinity, RunTimeError::overflow, 0 },
        { "0*inf", Op::multiply, 0, infinity, RunTimeError::overflow, 0 },
        { "quiet NaN operand", Op::add, quiet_nan, 1, RunTimeError::overflow, 0 },
        { "quiet NaN divisor", Op::divide, 1, quiet_nan, RunTimeError::overflow, 0 },
        { "overflow of the extended range", Op::multiply, largest, 2, RunTimeError::overflow, 0 },
        { "overflow by division", Op::divide, largest, 0.5L, RunTimeError::overflow, 0 },
        { "underflow to zero", Op::multiply, 0x1p-10000L, 0x1p-10000L, RunTimeError::none, 0 },
        { "underflow to a denormal", Op::multiply, 0x1p-8200L, 0x1p-8200L, RunTimeError::none, 0x1p-16400L },
        { "inexact", Op::divide, 1, 3, RunTimeError::none, 0x1.5555555555555556p-2L },
        { "64-bit significand", Op::add, 1, ulp_of_one, RunTimeError::none, 1 + ulp_of_one },
        { "tie to even, down", Op::add, 1, ulp_of_one / 2, RunTimeError::none, 1 },
        { "tie to even, up", Op::add, 1 + ulp_of_one, ulp_of_one / 2, RunTimeError::none,
            1 + 2 * ulp_of_one },
        { "infinity is an operand like any", Op::add, infinity, 1, RunTimeError::none, infinity },
        { "finite over infinity", Op::divide, -1, infinity, RunTimeError::none, -0.0L },
        { "zero over finite", Op::divide, 0, 5, RunTimeError::none, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingReal result;
        const RunTimeError error = error_of(
            [&] { result = apply(c.op, WorkingReal::from_host(c.a), WorkingReal::from_host(c.b)); });
        EXPECT_EQ(error, c.error);
        // When the operation raises, the exception leaves before the assignment, so result keeps
        // its initial value and says nothing about the operation.
        if (c.error == RunTimeError::none) {
            EXPECT_TRUE(same_value(result.value(), c.result)) << result.value();
        }
    }
}

TEST_F(NumericTest, AFailingOperationEndsTheStatement)
{
    // A value that neither the quotient nor a zeroed variable would give, so that the last check
    // can tell an untouched variable from one that was written.
    float stored = 7;
    // The store takes the quotient as its argument, so the division's raise has to come out before
    // the assignment to stored is made.
    EXPECT_EQ(error_of([&] { stored = runtime::store_single(WorkingReal { 1.0F } / WorkingReal { 0.0F }); }),
        RunTimeError::division_by_zero);
    EXPECT_EQ(stored, 7);
}

// Sticky flags keep no order: where two faults meet in one statement, the
// first one met is the one raised. (Each statement names its steps in turn:
// the operands of one operator are evaluated in no set order.)
TEST_F(NumericTest, TheFirstOfTwoFaultsInOneStatementIsRaised)
{
    // In each row the two steps fail with different errors, so the code reported tells which of
    // them was raised.
    struct Case {
        const char* what;
        WorkingReal (*statement)();
        RunTimeError error;
    } const cases[] = {
        { "1/0 then inf - inf",
            [] {
                // Naming the first step completes it before the second begins; written as two
                // operands of one +, either could be evaluated first.
                const WorkingReal first = WorkingReal { 1.0F } / WorkingReal { 0.0F };
                return first + (WorkingReal::from_host(infinity) - WorkingReal::from_host(infinity));
            },
            RunTimeError::division_by_zero },
        { "(0 * inf) + (1/0)",
            [] {
                const WorkingReal first = WorkingReal { 0.0F } * WorkingReal::from_host(infinity);
                return first + (WorkingReal { 1.0F } / WorkingReal { 0.0F });
            },
            RunTimeError::overflow },
        { "an overflow then 1/0",
            [] {
                const WorkingReal first = WorkingReal::from_host(largest) * WorkingReal { 2.0F };
                return first - (WorkingReal { 1.0F } / WorkingReal { 0.0F });
            },
            RunTimeError::overflow },
        { "log(0) then inf - inf",
            [] {
                // Here the first fault comes from a function's own check of its argument and not
                // from an arithmetic operator, and it must still win over the invalid subtraction.
                const WorkingReal first = runtime::real_log(WorkingReal { 0.0F });
                return first + (WorkingReal::from_host(infinity) - WorkingReal::from_host(infinity));
            },
            RunTimeError::illegal_function_call },
        { "a power's overflow then 1/0",
            [] {
                // A result of 2^40000 is refused by the power itself, unlike 2^20000, which gives
                // +inf without an error and so would leave 1/0 as the first fault.
                const WorkingReal first = runtime::real_power(WorkingReal { 2.0F }, WorkingReal { 40000.0F });
                return first + (WorkingReal { 1.0F } / WorkingReal { 0.0F });
            },
            RunTimeError::overflow },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(error_of([&] { c.statement(); }), c.error);
    }
}

// The limit lies at the rounding tie, not at the largest single. The single maximum is 2^128 -
// 2^104, so the tie is 2^128 - 2^103; the tie rounds to 2^128 and overflows, while the extended
// value just below it, 2^64 less, rounds back to the maximum. In the last row, 1 + 2^-24 + 2^-54
// is above the tie at 1 + 2^-24 and must go up to 1 + 2^-23; a first rounding to double would drop
// the 2^-54, leave the exact tie and give 1.
TEST_F(NumericTest, StoresRoundOnceToNearestEvenAndRefuseOnlyFiniteValuesBeyondTheirRange)
{
    constexpr long double single_max = std::numeric_limits<float>::max();
    // Singles from 2^127 up to the maximum are 2^104 apart, so half a unit in the last place is
    // 2^103.
    constexpr long double single_half_ulp_at_max = 0x1p103L;
    struct Case {
        const char* what;
        long double value;
        RunTimeError error;
        float stored;
    } const cases[] = {
        { "3.5e38", 3.5e38L, RunTimeError::overflow, 0 },
        { "-3.5e38", -3.5e38L, RunTimeError::overflow, 0 },
        { "the largest single", single_max, RunTimeError::none, std::numeric_limits<float>::max() },
        { "just below the tie above the largest", single_max + single_half_ulp_at_max - 0x1p64L,
            RunTimeError::none, std::numeric_limits<float>::max() },
        { "the tie above the largest rounds up", single_max + single_half_ulp_at_max, RunTimeError::overflow,
            0 },
        { "1e-40 is a denormal", 1e-40L, RunTimeError::none, 1e-40F },
        { "1e-50 is zero", 1e-50L, RunTimeError::none, 0 },
        { "-1e-50 is minus zero", -1e-50L, RunTimeError::none, -0.0F },
        { "+inf is stored as it is", infinity, RunTimeError::none, std::numeric_limits<float>::infinity() },
        { "-inf is stored as it is", -infinity, RunTimeError::none, -std::numeric_limits<float>::infinity() },
        { "tie to even, down", 1 + 0x1p-24L, RunTimeError::none, 1 },
        { "tie to even, up", 1 + 0x3p-24L, RunTimeError::none, 1 + 0x1p-22F },
        { "one rounding, not two through a double", 1 + 0x1p-24L + 0x1p-54L, RunTimeError::none,
            1 + 0x1p-23F },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float stored = 0;
        EXPECT_EQ(
            error_of([&] { stored = runtime::store_single(WorkingReal::from_host(c.value)); }), c.error);
        if (c.error == RunTimeError::none) {
            // The sign of zero counts here, since -1e-50 must be stored as -0 and not as +0.
            EXPECT_TRUE(same_value(stored, c.stored)) << stored;
        }
    }
}

// Uses the double's own limits: 1e-310 is below the smallest normal double, about 2.2e-308, but is
// held as a denormal, while 1e-330 is less than half the smallest denormal, about 4.9e-324, and
// becomes 0. The tie 1 + 2^-53 lies halfway between 1 and 1 + 2^-52 and goes to the even 1.
TEST_F(NumericTest, DoubleStoresFollowTheSameRulesWithTheDoubleRange)
{
    struct Case {
        const char* what;
        long double value;
        RunTimeError error;
        double stored;
    } const cases[] = {
        { "1e309", 1e309L, RunTimeError::overflow, 0 },
        { "the largest double", std::numeric_limits<double>::max(), RunTimeError::none,
            std::numeric_limits<double>::max() },
        { "1e-310 is a denormal", 1e-310L, RunTimeError::none, 1e-310 },
        { "1e-330 is zero", 1e-330L, RunTimeError::none, 0 },
        { "+inf", infinity, RunTimeError::none, std::numeric_limits<double>::infinity() },
        { "tie to even", 1 + 0x1p-53L, RunTimeError::none, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double stored = 0;
        EXPECT_EQ(
            error_of([&] { stored = runtime::store_double(WorkingReal::from_host(c.value)); }), c.error);
        if (c.error == RunTimeError::none) {
            EXPECT_TRUE(same_value(stored, c.stored)) << stored;
        }
    }
}

// A NaN on either side gives unordered, even against another NaN. The row with 1 and 1 + 2^-63
// would come out equal if the operands were narrowed to double before comparing.
TEST_F(NumericTest, ComparisonsAreExactAndANaNIsUnorderedWithoutAFault)
{
    struct Case {
        const char* what;
        long double a;
        long double b;
        RealOrder order;
    } const cases[] = {
        { "less", 1, 2, RealOrder::less },
        { "greater", 2, 1, RealOrder::greater },
        { "one unit in the last place apart", 1, 1 + ulp_of_one, RealOrder::less },
        { "+0 and -0", 0.0L, -0.0L, RealOrder::equal },
        { "infinities", -infinity, infinity, RealOrder::less },
        { "NaN first", quiet_nan, 1, RealOrder::unordered },
        { "NaN second", 1, quiet_nan, RealOrder::unordered },
        { "two NaNs", quiet_nan, quiet_nan, RealOrder::unordered },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RealOrder order = RealOrder::equal;
        // An operation after the comparison would raise if it had left
        // the invalid flag set.
        EXPECT_EQ(error_of([&] {
            order = runtime::real_compare(WorkingReal::from_host(c.a), WorkingReal::from_host(c.b));
            static_cast<void>(WorkingReal { 1.0 } + WorkingReal { 1.0 });
        }),
            RunTimeError::none);
        EXPECT_EQ(order, c.order);
        // Looks at the host's floating-point flags directly, in case the addition above did not
        // bring a leftover invalid flag to light.
        EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
    }
}

// A signalling NaN is loaded or compared without a fault, and leaves none
// behind for a later operation; where it is an operand it is one. Each
// later operation has a result that is not finite, as only such a result
// makes the x87 unit read its flags.
TEST_F(NumericTest, ASignallingNaNLeavesNoFaultBehind)
{
    // Volatile makes the program read these when the test runs, so the compiler cannot fold the
    // widening to extended. On hardware, widening a signalling NaN raises the invalid flag and
    // yields a quiet NaN, and that flag is what must not survive the load.
    static volatile float signalling_single = std::numeric_limits<float>::signaling_NaN();
    static volatile double signalling_double = std::numeric_limits<double>::signaling_NaN();
    // Read at run time, so that no comparison is made while compiling.
    static volatile std::uint64_t signalling_significand = 0x8000000000000001ULL;
    struct Case {
        const char* what;
        WorkingReal (*work)();
        RunTimeError error;
    } const cases[] = {
        { "loaded from a single, then infinity + 1",
            [] {
                const WorkingReal loaded { static_cast<float>(signalling_single) };
                EXPECT_TRUE(std::isnan(loaded.value()));
                // Infinity + 1 is infinity with no fault of its own, so an error here could only
                // come from a flag left by the load.
                return WorkingReal::from_host(infinity) + WorkingReal { 1.0 };
            },
            RunTimeError::none },
        { "loaded from a double, then infinity - 1",
            [] {
                const WorkingReal loaded { static_cast<double>(signalling_double) };
                EXPECT_TRUE(std::isnan(loaded.value()));
                return WorkingReal::from_host(infinity) - WorkingReal { 1.0 };
            },
            RunTimeError::none },
        { "compared, then infinity * 2",
            [] {
                // Put together from its bits, because converting from a single or double would
                // turn it into a quiet NaN before the comparison saw it.
                const WorkingReal nan { extended_from_fields(0x7FFF, signalling_significand) };
                EXPECT_EQ(runtime::real_compare(nan, WorkingReal { 1.0 }), RealOrder::unordered);
                return WorkingReal::from_host(infinity) * WorkingReal { 2.0 };
            },
            RunTimeError::none },
        { "compared, then 2 to the power 20000",
            [] {
                // The sign bit is set this time and the NaN is the second operand, so both
                // positions and both signs are covered.
                const WorkingReal nan { extended_from_fields(0xFFFF, signalling_significand) };
                EXPECT_EQ(runtime::real_compare(WorkingReal { 1.0 }, nan), RealOrder::unordered);
                // A power of 2^20000 returns +inf without raising, which makes it the function
                // counterpart of the infinite results in the rows above.
                return runtime::real_power(WorkingReal { 2.0 }, WorkingReal { 20000.0 });
            },
            RunTimeError::none },
        { "loaded, then an operand",
            [] { return WorkingReal { static_cast<float>(signalling_single) } + WorkingReal { 1.0 }; },
            RunTimeError::overflow },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(error_of([&] { static_cast<void>(c.work()); }), c.error);
    }
}

// The range is checked on the rounded value. 2147483647.5 is a tie between an odd and an even
// integer, goes to 2147483648 and overflows, while -2147483648.5 goes to the even -2147483648,
// which still fits. 1e10 would fit a 64-bit integer and 2^70 would not, so both have to be refused
// whatever width the conversion passes through.
TEST_F(NumericTest, ConversionToIntegerRoundsTiesToEvenWithinThe32BitRange)
{
    struct Case {
        long double value;
        RunTimeError error;
        std::int32_t result;
    } const cases[] = {
        { 2.5L, RunTimeError::none, 2 },
        { 3.5L, RunTimeError::none, 4 },
        { -2.5L, RunTimeError::none, -2 },
        { -3.5L, RunTimeError::none, -4 },
        { 0.5L, RunTimeError::none, 0 },
        { -0.5L, RunTimeError::none, 0 },
        { 2.6L, RunTimeError::none, 3 },
        { 2147483647.4L, RunTimeError::none, 2147483647 },
        { 2147483647.5L, RunTimeError::overflow, 0 },
        { -2147483648.5L, RunTimeError::none, std::numeric_limits<std::int32_t>::min() },
        { -2147483648.6L, RunTimeError::overflow, 0 },
        { 1e10L, RunTimeError::overflow, 0 },
        { 0x1p70L, RunTimeError::overflow, 0 },
        { infinity, RunTimeError::overflow, 0 },
        { -infinity, RunTimeError::overflow, 0 },
        { quiet_nan, RunTimeError::overflow, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        std::int32_t result = 0;
        EXPECT_EQ(
            error_of([&] { result = runtime::real_to_int32(WorkingReal::from_host(c.value)); }), c.error);
        if (c.error == RunTimeError::none) {
            EXPECT_EQ(result, c.result);
        }
    }
}

} // namespace
} // namespace vordel::numeric_test
