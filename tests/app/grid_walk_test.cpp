#include "app/grid_walk.h"
#include "support/run_end.h"
#include "support/service_test.h"

#include <bit>
#include <cmath>
#include <limits>

namespace vordel::testing {
namespace {

using app::GridVariables;
using runtime::RunTimeError;

class GridWalkTest : public ServiceTest { };

// Points the walk may map together, at the edges of that range as well as
// where the walk goes.
struct PairCase {
    const char* name;
    GridVariables first;
    GridVariables second;
};

constexpr float largest_in_range = 0x1.fffffep99F;
constexpr float smallest_float = std::numeric_limits<float>::denorm_min();

const PairCase kPairCases[] = {
    { "the walk's first two points", { -1.1F, -2.0051F }, { -1.1F, -1.98F } },
    { "across the origin's column", { -0.0251F, 0.0F }, { 0.0251F, -0.0F } },
    { "a tiny x beside the largest y", { smallest_float, largest_in_range },
        { -smallest_float, -largest_in_range } },
    { "the largest magnitudes", { largest_in_range, largest_in_range },
        { -largest_in_range, smallest_float } },
    { "a quotient near one, and beyond it", { 3.0F, 2.9999998F }, { 1e-20F, 1e20F } },
};

std::uint32_t bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Two points mapped together get each the values it gets alone, bit for
// bit, and raise nothing: their work shares no state, and the range they
// are paired in leaves no fault to reorder.
TEST_F(GridWalkTest, PointsMappedTogetherGetTheValuesEachGetsAlone)
{
    for (const PairCase& c : kPairCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            app::grid_detail::within_fault_free_range(c.first) && app::grid_detail::pairable(c.first));
        ASSERT_TRUE(
            app::grid_detail::within_fault_free_range(c.second) && app::grid_detail::pairable(c.second));
        GridVariables first_alone = c.first;
        GridVariables second_alone = c.second;
        GridVariables first = c.first;
        GridVariables second = c.second;
        ASSERT_EQ(error_of([&] {
            app::grid_detail::map_points(first_alone);
            app::grid_detail::map_points(second_alone);
            app::grid_detail::map_points(first, second);
        }),
            RunTimeError::none);
        EXPECT_EQ(bits(first.log_r2), bits(first_alone.log_r2));
        EXPECT_EQ(bits(first.angle), bits(first_alone.angle));
        EXPECT_EQ(bits(second.log_r2), bits(second_alone.log_r2));
        EXPECT_EQ(bits(second.angle), bits(second_alone.angle));
    }
}

// What the walk maps alone: a point whose mapping may fault, which the
// pairing must leave out, and one whose next steps might.
struct AloneCase {
    const char* name;
    GridVariables point;
    RunTimeError error;
};

const AloneCase kAloneCases[] = {
    { "x zero: the quotient divides by zero", { 0.0F, 1.0F }, RunTimeError::division_by_zero },
    { "the origin: the logarithm of zero", { 0.0F, 0.0F }, RunTimeError::illegal_function_call },
    { "a NaN", { std::numeric_limits<float>::quiet_NaN(), 1.0F }, RunTimeError::illegal_function_call },
    { "an infinite x: the power overflows", { std::numeric_limits<float>::infinity(), 1.0F },
        RunTimeError::overflow },
    { "beyond the steps' range, whose mapping is quiet", { 0x1p101F, 0x1p-101F }, RunTimeError::none },
};

TEST_F(GridWalkTest, APointThatMightFaultIsNeverPaired)
{
    for (const AloneCase& c : kAloneCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(
            app::grid_detail::within_fault_free_range(c.point) && app::grid_detail::pairable(c.point));
        GridVariables point = c.point;
        EXPECT_EQ(error_of([&] { app::grid_detail::map_points(point); }), c.error);
    }
}

} // namespace
} // namespace vordel::testing
