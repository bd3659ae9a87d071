#pragma once

#include "runtime/numeric/extended_fields.h"
#include "runtime/numeric/working_unit.h"

#include <cstdint>

namespace vordel::runtime {

// The classes by which the mathematical functions take their special
// cases. A value below the extended normal range counts as zero; an
// encoding the unit rejects (unnormal, pseudo-NaN, pseudo-infinity) as NaN.
enum class ArgClass : std::uint8_t { finite = 0, zero = 1, nan = 2, infinite = 3 };
inline constexpr int arg_class_count = 4;

struct Classified {
    ArgClass kind { ArgClass::zero };
    bool negative { false };
};

inline Classified classify(numeric_unit::Real value)
{
    // Nearly every argument is a normal finite value, which the unit tells
    // without taking the value apart through memory.
    if (numeric_unit::is_normal_finite(value)) {
        return { ArgClass::finite, numeric_unit::less(value, numeric_unit::Real {}) };
    }
    const ExtendedFields fields = numeric_unit::fields(value);
    const bool integer_bit = (fields.significand & ExtendedFields::integer_bit) != 0;
    const int exponent = fields.biased_exponent();
    ArgClass kind = ArgClass::finite;
    if (exponent == ExtendedFields::exponent_mask) {
        kind = fields.significand == ExtendedFields::integer_bit ? ArgClass::infinite : ArgClass::nan;
    } else if (!integer_bit) {
        // Zero exponent: zero or denormal. Otherwise an unnormal.
        kind = exponent == 0 ? ArgClass::zero : ArgClass::nan;
    }
    // A pseudo-denormal (zero exponent, integer bit set) is at least
    // 2^-16382 in magnitude and so stays finite.
    return { kind, fields.negative() };
}

} // namespace vordel::runtime
