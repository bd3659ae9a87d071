#pragma once

#include "app/call_sites.h"
#include "runtime/bit_cast.h"
#include "runtime/errors.h"
#include "runtime/numeric/numeric_function_bodies.h"
#include "runtime/numeric/numeric_operations.h"

namespace vordel::app {

// The picture program's variables: stored reals, zero when it starts.
struct GridVariables {
    runtime::StoredReal x { 0 };
    runtime::StoredReal y { 0 };
    runtime::StoredReal log_r2 { 0 };
    runtime::StoredReal angle { 0 };
};

// The program's single-precision constants, by their bit patterns, so the
// walk is reproduced exactly.
namespace grid {
inline constexpr runtime::StoredReal first_x = vordel::bit_cast<runtime::StoredReal>(0xBF8CCCCDU); // -1.1
inline constexpr runtime::StoredReal first_y = vordel::bit_cast<runtime::StoredReal>(0xC001EB85U); // -2.03
inline constexpr runtime::StoredReal step = vordel::bit_cast<runtime::StoredReal>(0x3CCD9E84U); // 0.0251
inline constexpr runtime::StoredReal limit = vordel::bit_cast<runtime::StoredReal>(0x40000000U); // 2.0
inline constexpr runtime::StoredReal column_start_y
    = vordel::bit_cast<runtime::StoredReal>(0xC0000000U); // -2.0
inline constexpr runtime::StoredReal square = vordel::bit_cast<runtime::StoredReal>(0x40000000U); // 2.0
} // namespace grid

// The grid walk: for each grid point, log_r2 = ln(x^2 + y^2) and
// angle = arctan(y / x), then the point is handed to plot. The sum and the
// quotient stay working reals until the function's result is stored.
template <class Plot>
void walk_grid(GridVariables& v, Plot&& plot)
{
    using runtime::enter_call;
    using runtime::RealOrder;
    using runtime::WorkingReal;
    enter_call(call_site::store_first_point);
    v.x = grid::first_x;
    v.y = grid::first_y;
    for (;;) {
        enter_call(call_site::compare_column_end);
        const RealOrder column_end = runtime::real_compare(v.y, grid::limit);
        if (column_end == RealOrder::greater || column_end == RealOrder::equal) {
            enter_call(call_site::store_next_column);
            v.x = runtime::store_single(WorkingReal { v.x } + WorkingReal { grid::step });
            v.y = grid::column_start_y;
        }
        enter_call(call_site::store_next_y);
        v.y = runtime::store_single(WorkingReal { v.y } + WorkingReal { grid::step });
        enter_call(call_site::compare_walk_end);
        if (runtime::real_compare(v.x, grid::limit) == RealOrder::greater) {
            return;
        }
        enter_call(call_site::power_of_x);
        const WorkingReal x_squared = runtime::real_power(v.x, grid::square);
        enter_call(call_site::power_of_y);
        const WorkingReal y_squared = runtime::real_power(v.y, grid::square);
        enter_call(call_site::log_of_sum);
        const WorkingReal log_of_sum = runtime::real_log(x_squared + y_squared);
        enter_call(call_site::store_log_r2);
        v.log_r2 = runtime::store_single(log_of_sum);
        enter_call(call_site::atan_of_quotient);
        const WorkingReal arctangent = runtime::real_atan(WorkingReal { v.y } / WorkingReal { v.x });
        enter_call(call_site::store_angle);
        v.angle = runtime::store_single(arctangent);
        plot(static_cast<const GridVariables&>(v));
    }
}

} // namespace vordel::app
