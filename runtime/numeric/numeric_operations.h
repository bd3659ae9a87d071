#pragma once

// Included by numeric.h only: the inline definitions of its cheap services.

#include "runtime/numeric/numeric_unit.h"

#include <cmath>

namespace vordel::runtime {

inline WorkingReal operator+(WorkingReal a, WorkingReal b)
{
    using namespace numeric_unit;
    return WorkingReal { checked(pinned(a.value()) + pinned(b.value())) };
}

inline WorkingReal operator-(WorkingReal a, WorkingReal b)
{
    using namespace numeric_unit;
    return WorkingReal { checked(pinned(a.value()) - pinned(b.value())) };
}

inline WorkingReal operator*(WorkingReal a, WorkingReal b)
{
    using namespace numeric_unit;
    return WorkingReal { checked(pinned(a.value()) * pinned(b.value())) };
}

inline WorkingReal operator/(WorkingReal a, WorkingReal b)
{
    using namespace numeric_unit;
    const long double quotient = checked(pinned(a.value()) / pinned(b.value()));
    // The unit gives an infinity over zero quietly; here it divides by zero
    // like any other nonzero dividend.
    if (b.value() == 0 && std::isinf(a.value())) {
        raise_fault(condition::zero_divide);
    }
    return WorkingReal { quotient };
}

namespace numeric_unit {

// A finite value that rounds to an infinity is too large for its store;
// an infinity itself is stored as it is.
template <typename Stored>
Stored stored_in_range(WorkingReal v)
{
    const auto stored = static_cast<Stored>(v.value());
    if (std::isinf(stored) && !std::isinf(v.value())) {
        raise_fault(condition::overflow);
    }
    return stored;
}

} // namespace numeric_unit

inline StoredReal store_single(WorkingReal v)
{
    return numeric_unit::stored_in_range<StoredReal>(v);
}

inline double store_double(WorkingReal v)
{
    return numeric_unit::stored_in_range<double>(v);
}

inline RealOrder real_compare(WorkingReal a, WorkingReal b)
{
    if (std::isless(a.value(), b.value())) {
        return RealOrder::less;
    }
    if (std::isgreater(a.value(), b.value())) {
        return RealOrder::greater;
    }
    return std::isunordered(a.value(), b.value()) ? RealOrder::unordered : RealOrder::equal;
}

inline std::int32_t real_to_int32(WorkingReal v)
{
    // The values that round into the 32-bit range, ties to even at both ends.
    constexpr long double lowest = -2147483648.5L;
    constexpr long double beyond_highest = 2147483647.5L;
    if (!(std::isgreaterequal(v.value(), lowest) && std::isless(v.value(), beyond_highest))) {
        numeric_unit::raise_fault(condition::invalid);
    }
    // In range, the unit's own store rounds to nearest, ties to even, under
    // the fixed settings; the library's conversion costs several times more.
    std::int32_t rounded { 0 };
    asm("fistpl %0" : "=m"(rounded) : "t"(v.value()) : "st");
    return rounded;
}

} // namespace vordel::runtime
