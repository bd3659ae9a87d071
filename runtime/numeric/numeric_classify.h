#pragma once

#include <cstdint>
#include <cstring>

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

// The fields of an extended real: the significand with its explicit
// integer bit, and the sign with the biased exponent.
struct ExtendedFields {
    std::uint64_t significand { 0 };
    std::uint16_t sign_and_exponent { 0 };

    static constexpr std::uint64_t integer_bit = std::uint64_t { 1 } << 63U;
    static constexpr std::uint16_t exponent_mask = 0x7FFF;
    static constexpr int exponent_bias = 0x3FFF;

    int biased_exponent() const { return sign_and_exponent & exponent_mask; }
    bool negative() const { return (sign_and_exponent >> 15U) != 0; }
};

inline ExtendedFields extended_fields(long double value)
{
    // Only the first ten bytes hold the value; the rest is padding.
    ExtendedFields fields;
    std::memcpy(&fields.significand, &value, sizeof fields.significand);
    std::memcpy(&fields.sign_and_exponent, reinterpret_cast<const unsigned char*>(&value) + 8,
        sizeof fields.sign_and_exponent);
    return fields;
}

inline Classified classify(long double value)
{
    const ExtendedFields fields = extended_fields(value);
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
