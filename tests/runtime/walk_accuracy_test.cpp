#include "app/grid_walk.h"
#include "runtime/numeric/numeric_function_bodies.h"
#include "runtime/numeric/numeric_operations.h"
#include "tests/runtime/numeric_test_support.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <mpfr.h>

namespace vordel::numeric_test {
namespace {

using runtime::StoredReal;
using runtime::WorkingReal;

// Wide enough that the reference's own rounding is far below the bounds.
constexpr mpfr_prec_t reference_bits = 256;

// An MPFR number that frees itself.
class Big {
public:
    explicit Big(mpfr_prec_t bits = reference_bits) { mpfr_init2(value_, bits); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    ~Big() { mpfr_clear(value_); }
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// |computed - exact| / |exact|, as a long double.
long double relative_error(long double computed, mpfr_ptr exact)
{
    Big difference;
    mpfr_set_ld(difference.get(), computed, MPFR_RNDN);
    mpfr_sub(difference.get(), difference.get(), exact, MPFR_RNDN);
    mpfr_div(difference.get(), difference.get(), exact, MPFR_RNDN);
    return std::fabs(mpfr_get_ld(difference.get(), MPFR_RNDN));
}

// The binary32 nearest to the exact value: MPFR rounds correctly to 24 bits.
float correctly_rounded(mpfr_ptr exact)
{
    Big single { std::numeric_limits<float>::digits };
    mpfr_set(single.get(), exact, MPFR_RNDN);
    return mpfr_get_flt(single.get(), MPFR_RNDN);
}

struct WorstErrors {
    long double square = 0;
    long double log_r2 = 0;
    long double angle = 0;
};

// The points are the program's own walk; the exact values beside them are
// MPFR's.
TEST_F(NumericTest, EveryPointOfTheWalkIsCorrectlyRounded)
{
    // The walk's steps as the program has them, written out: -1.1, -2.03,
    // 0.0251 and the column's restart at -2.0.
    constexpr StoredReal first_x = std::bit_cast<StoredReal>(0xBF8CCCCDU);
    constexpr StoredReal first_y = std::bit_cast<StoredReal>(0xC001EB85U);
    constexpr StoredReal step = std::bit_cast<StoredReal>(0x3CCD9E84U);
    constexpr StoredReal column_start_y = -2.0F;
    int points = 0;
    int columns = 0;
    StoredReal column_x = 0;
    WorstErrors worst;
    Big exact_x;
    Big exact_y;
    Big sum;
    Big square;
    Big logarithm;
    Big angle;
    app::GridVariables variables;

    ASSERT_EQ(error_of([&] {
        app::walk_grid(variables, [&](const app::GridVariables& point) {
            const StoredReal x = point.x;
            const StoredReal y = point.y;
            ++points;
            SCOPED_TRACE(testing::Message() << "point " << points << ": x = " << x << ", y = " << y);
            // A column starts one step above its first row, and the next
            // column one step to the right. The sum of two singles is exact
            // in a working real, so float arithmetic rounds it the same.
            if (points == 1 || x != column_x) {
                EXPECT_EQ(x, points == 1 ? first_x : column_x + step);
                EXPECT_EQ(y, (points == 1 ? first_y : column_start_y) + step);
                column_x = x;
                ++columns;
            }

            // The working reals the walk stored, once more from its point:
            // the bounds are on them.
            const WorkingReal x_squared = runtime::real_power(WorkingReal { x }, WorkingReal { 2.0F });
            const WorkingReal y_squared = runtime::real_power(WorkingReal { y }, WorkingReal { 2.0F });
            const WorkingReal log_of_sum = runtime::real_log(x_squared + y_squared);
            const WorkingReal arctangent = runtime::real_atan(WorkingReal { y } / WorkingReal { x });

            mpfr_set_flt(exact_x.get(), x, MPFR_RNDN);
            mpfr_set_flt(exact_y.get(), y, MPFR_RNDN);
            mpfr_sqr(square.get(), exact_x.get(), MPFR_RNDN);
            worst.square = std::max(worst.square, relative_error(x_squared.value(), square.get()));
            mpfr_sqr(sum.get(), exact_y.get(), MPFR_RNDN);
            worst.square = std::max(worst.square, relative_error(y_squared.value(), sum.get()));
            mpfr_add(sum.get(), sum.get(), square.get(), MPFR_RNDN);
            mpfr_log(logarithm.get(), sum.get(), MPFR_RNDN);
            // arctan(y/x) is atan2 of the quotient's sign and magnitude.
            if (x < 0) {
                mpfr_neg(exact_x.get(), exact_x.get(), MPFR_RNDN);
                mpfr_neg(exact_y.get(), exact_y.get(), MPFR_RNDN);
            }
            mpfr_atan2(angle.get(), exact_y.get(), exact_x.get(), MPFR_RNDN);

            const long double log_error = relative_error(log_of_sum.value(), logarithm.get());
            const long double angle_error = relative_error(arctangent.value(), angle.get());
            EXPECT_LE(log_error, 0x1p-40L);
            EXPECT_LE(angle_error, 0x1p-40L);
            worst.log_r2 = std::max(worst.log_r2, log_error);
            worst.angle = std::max(worst.angle, angle_error);
            // What the walk stored is the nearest single to the exact value.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(point.log_r2),
                std::bit_cast<std::uint32_t>(correctly_rounded(logarithm.get())));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(point.angle),
                std::bit_cast<std::uint32_t>(correctly_rounded(angle.get())));
        });
    }),
        RunTimeError::none);
    EXPECT_EQ(points, 19841);
    EXPECT_EQ(columns, 124);
    // x^2 through the logarithm stays near the working precision: a power
    // that lost the small fraction's accuracy would show here first.
    EXPECT_LE(worst.square, 0x1p-58L);
    RecordProperty("worst_square_error_log2", static_cast<int>(std::log2(worst.square)));
    RecordProperty("worst_log_error_log2", static_cast<int>(std::log2(worst.log_r2)));
    RecordProperty("worst_angle_error_log2", static_cast<int>(std::log2(worst.angle)));
}

} // namespace
} // namespace vordel::numeric_test
