#pragma once

// The inline definitions of the cheap services: included by whoever
// computes with them, as they run in every statement and plotted point.

#include "runtime/numeric/numeric.h"

#include <cmath>

namespace vordel::runtime {

inline WorkingReal operator+(WorkingReal a, WorkingReal b)
{
    return WorkingReal { numeric_unit::add(a.real(), b.real()) };
}

inline WorkingReal operator-(WorkingReal a, WorkingReal b)
{
    return WorkingReal { numeric_unit::subtract(a.real(), b.real()) };
}

inline WorkingReal operator*(WorkingReal a, WorkingReal b)
{
    return WorkingReal { numeric_unit::multiply(a.real(), b.real()) };
}

inline WorkingReal operator/(WorkingReal a, WorkingReal b)
{
    using namespace numeric_unit;
    const Real quotient = divide(a.real(), b.real());
    // The unit gives an infinity over zero quietly; here it divides by zero
    // like any other nonzero dividend.
    if (is_zero(b.real()) && is_infinite(a.real())) {
        raise_fault(condition::zero_divide);
    }
    return WorkingReal { quotient };
}

namespace numeric_unit {

// A finite value that rounds to an infinity is too large for its store;
// an infinity itself is stored as it is.
template <typename Stored, typename Store>
Stored stored_in_range(WorkingReal v, Store store)
{
    const Stored stored = store(v.real());
    if (std::isinf(stored) && !is_infinite(v.real())) {
        raise_fault(condition::overflow);
    }
    return stored;
}

} // namespace numeric_unit

inline StoredReal store_single(WorkingReal v)
{
    return numeric_unit::stored_in_range<StoredReal>(v, numeric_unit::to_float);
}

inline double store_double(WorkingReal v)
{
    return numeric_unit::stored_in_range<double>(v, numeric_unit::to_double);
}

inline RealOrder real_compare(WorkingReal a, WorkingReal b)
{
    if (numeric_unit::less(a.real(), b.real())) {
        return RealOrder::less;
    }
    if (numeric_unit::greater(a.real(), b.real())) {
        return RealOrder::greater;
    }
    return numeric_unit::unordered(a.real(), b.real()) ? RealOrder::unordered : RealOrder::equal;
}

inline std::int32_t real_to_int32(WorkingReal v)
{
    // The values that round into the 32-bit range, ties to even at both ends;
    // loaded where they are compared, which costs less than a guarded static.
    const WorkingReal lowest { -2147483648.5 };
    const WorkingReal beyond_highest { 2147483647.5 };
    // Two quiet comparisons; a NaN is within neither bound.
    if (!numeric_unit::less(v.real(), beyond_highest.real()) || numeric_unit::less(v.real(), lowest.real())) {
        numeric_unit::raise_fault(condition::invalid);
    }
    return numeric_unit::to_int32(v.real());
}

} // namespace vordel::runtime
