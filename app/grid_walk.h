#pragma once

#include "app/call_sites.h"
#include "runtime/bit_cast.h"
#include "runtime/errors.h"
#include "runtime/numeric/numeric_function_bodies.h"
#include "runtime/numeric/numeric_operations.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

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

// The walk's pieces, inline but for the point alone: a working real passed
// out of line goes through memory.
namespace grid_detail {

using runtime::enter_call;
using runtime::ProgramCall;
using runtime::RealOrder;
using runtime::StoredReal;
using runtime::WorkingReal;

// not_taken: the steps are still to be taken.
enum class Step : std::uint8_t { point = 0, walk_end = 1, not_taken = 2 };

// The statements before a point's mapping: the next column once y has
// reached the limit, the next y, and the walk's end.
[[gnu::always_inline]] inline Step next_point(GridVariables& v)
{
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
    return runtime::real_compare(v.x, grid::limit) == RealOrder::greater ? Step::walk_end : Step::point;
}

// Below this magnitude a coordinate's next step (a sum with the step,
// stored) is far from overflowing; the walk keeps within 2.03.
inline constexpr StoredReal fault_free_magnitude = 0x1p100F;

// Whether the next point's steps can raise nothing from here. A NaN fails.
inline bool within_fault_free_range(const GridVariables& v)
{
    return std::isless(std::fabs(v.x), fault_free_magnitude)
        && std::isless(std::fabs(v.y), fault_free_magnitude);
}

// Whether a finite point's mapping can raise nothing, so that it may be
// mapped with another: finite coordinates keep every power, sum, quotient
// and stored result far from an overflow, and a nonzero x divides by no
// zero and gives the logarithm a positive sum.
inline bool pairable(const GridVariables& finite_point)
{
    return finite_point.x != 0;
}

// A point's statements mark the calls they make, for the report of a fault
// there; points mapped together can raise nothing, and leave the marks out.
template <std::size_t point_count>
[[gnu::always_inline]] inline void mark(ProgramCall call)
{
    if constexpr (point_count == 1) {
        enter_call(call);
    }
}

template <std::size_t point_count>
[[gnu::always_inline]] inline WorkingReal square_of(WorkingReal value, ProgramCall call)
{
    mark<point_count>(call);
    return runtime::real_power(value, grid::square);
}

// The sum and the quotient stay working reals until the function's result
// is stored.
template <std::size_t point_count>
[[gnu::always_inline]] inline void store_log_r2(
    GridVariables& v, WorkingReal x_squared, WorkingReal y_squared)
{
    mark<point_count>(call_site::log_of_sum);
    const WorkingReal log_of_sum = runtime::real_log(x_squared + y_squared);
    mark<point_count>(call_site::store_log_r2);
    v.log_r2 = runtime::store_single(log_of_sum);
}

template <std::size_t point_count>
[[gnu::always_inline]] inline void store_angle(GridVariables& v, WorkingReal x, WorkingReal y)
{
    mark<point_count>(call_site::atan_of_quotient);
    const WorkingReal arctangent = runtime::real_atan(y / x);
    mark<point_count>(call_site::store_angle);
    v.angle = runtime::store_single(arctangent);
}

// The mapping of each point, log_r2 = ln(x^2 + y^2) and angle =
// arctan(y / x), statement by statement: each statement for every point
// before the next one, so that the processor overlaps the points' work.
// Points mapped together must be points whose mapping cannot fault: a
// fault comes at its own point, after every earlier point is plotted.
template <std::size_t... indices, class... Points>
[[gnu::always_inline]] inline void map_points(std::index_sequence<indices...>, Points&... points)
{
    constexpr std::size_t count = sizeof...(points);
    // Each variable loaded once for its three uses: a load is exact, and a
    // NaN's, which only ends the load's own flag, comes before any fault.
    const std::array x { WorkingReal { points.x }... };
    const std::array y { WorkingReal { points.y }... };
    const std::array x_squared { square_of<count>(x[indices], call_site::power_of_x)... };
    const std::array y_squared { square_of<count>(y[indices], call_site::power_of_y)... };
    (store_log_r2<count>(points, x_squared[indices], y_squared[indices]), ...);
    (store_angle<count>(points, x[indices], y[indices]), ...);
}

template <class... Points>
[[gnu::always_inline]] inline void map_points(Points&... points)
{
    map_points(std::index_sequence_for<Points...> {}, points...);
}

// A point mapped alone: one whose mapping might fault, or the walk's last.
// Rare, and out of line, so that the pairs' work is all inline in the walk.
[[gnu::noinline]] inline void map_point_alone(GridVariables& v)
{
    map_points(v);
}

} // namespace grid_detail

// The grid walk: each grid point in turn is mapped and handed to plot.
// Two points are mapped together where neither's statements can fault,
// which changes no value, fault or plotting order: the following point's
// steps are taken early only when they cannot fault, and where a mapping
// might, the two are mapped and plotted one after the other.
//
// Flattened: everything it calls is inline in it (but the point alone), as
// the compiler would otherwise leave the numeric services' checks out of
// line in a function this large, and a working real passed out of line
// goes through memory.
template <class Plot>
[[gnu::flatten]] void walk_grid(GridVariables& v, Plot&& plot)
{
    using grid_detail::Step;
    runtime::enter_call(call_site::store_first_point);
    v.x = grid::first_x;
    v.y = grid::first_y;
    // Each pass holds a point whose steps are taken: v.
    Step step = grid_detail::next_point(v);
    while (step == Step::point) {
        GridVariables following = v;
        const Step following_step
            = grid_detail::within_fault_free_range(v) ? grid_detail::next_point(following) : Step::not_taken;
        // Each within the range, and so finite.
        if (following_step == Step::point && grid_detail::pairable(v) && grid_detail::pairable(following)
            && grid_detail::within_fault_free_range(following)) [[likely]] {
            grid_detail::map_points(v, following);
            plot(static_cast<const GridVariables&>(v));
            plot(static_cast<const GridVariables&>(following));
            v = following;
            step = grid_detail::next_point(v);
            continue;
        }
        grid_detail::map_point_alone(v);
        plot(static_cast<const GridVariables&>(v));
        if (following_step == Step::not_taken) {
            step = grid_detail::next_point(v);
        } else {
            v = following;
            step = following_step;
        }
    }
}

} // namespace vordel::app
