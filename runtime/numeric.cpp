#include "runtime/numeric.h"

#include "runtime/errors.h"
#include "runtime/numeric_unit.h"

#include <cmath>

namespace vordel::runtime {

using numeric_unit::checked;
using numeric_unit::pinned;

WorkingReal operator+(WorkingReal a, WorkingReal b)
{
    return WorkingReal { checked(pinned(a.value()) + pinned(b.value())) };
}

WorkingReal operator-(WorkingReal a, WorkingReal b)
{
    return WorkingReal { checked(pinned(a.value()) - pinned(b.value())) };
}

WorkingReal operator*(WorkingReal a, WorkingReal b)
{
    return WorkingReal { checked(pinned(a.value()) * pinned(b.value())) };
}

WorkingReal operator/(WorkingReal a, WorkingReal b)
{
    const long double quotient = checked(pinned(a.value()) / pinned(b.value()));
    // The unit gives an infinity over zero quietly; here it divides by zero
    // like any other nonzero dividend.
    if (b.value() == 0 && std::isinf(a.value())) {
        raise_run_time_error(RunTimeError::division_by_zero);
    }
    return WorkingReal { quotient };
}

namespace {

// A finite value that rounds to an infinity is too large for its store;
// an infinity itself is stored as it is.
template <typename Stored>
Stored stored_in_range(WorkingReal v)
{
    const auto stored = static_cast<Stored>(v.value());
    if (std::isinf(stored) && !std::isinf(v.value())) {
        raise_run_time_error(RunTimeError::overflow);
    }
    return stored;
}

} // namespace

StoredReal store_single(WorkingReal v)
{
    return stored_in_range<StoredReal>(v);
}

double store_double(WorkingReal v)
{
    return stored_in_range<double>(v);
}

RealOrder real_compare(WorkingReal a, WorkingReal b)
{
    if (std::isless(a.value(), b.value())) {
        return RealOrder::less;
    }
    if (std::isgreater(a.value(), b.value())) {
        return RealOrder::greater;
    }
    return std::isunordered(a.value(), b.value()) ? RealOrder::unordered : RealOrder::equal;
}

std::int32_t real_to_int32(WorkingReal v)
{
    // The values that round into the 32-bit range, ties to even at both ends.
    constexpr long double lowest = -2147483648.5L;
    constexpr long double beyond_highest = 2147483647.5L;
    if (!(std::isgreaterequal(v.value(), lowest) && std::isless(v.value(), beyond_highest))) {
        raise_run_time_error(RunTimeError::overflow);
    }
    return static_cast<std::int32_t>(std::lrint(v.value()));
}

} // namespace vordel::runtime
