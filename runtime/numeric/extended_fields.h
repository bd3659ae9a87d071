#pragma once

#include <cstdint>

namespace vordel::runtime {

// The fields of an extended real: the significand with its explicit
// integer bit, and the sign with the biased exponent.
struct ExtendedFields {
    std::uint64_t significand { 0 };
    std::uint16_t sign_and_exponent { 0 };

    static constexpr std::uint64_t integer_bit = std::uint64_t { 1 } << 63U;
    static constexpr std::uint16_t exponent_mask = 0x7FFF;
    static constexpr int exponent_bias = 0x3FFF;

    constexpr int biased_exponent() const { return sign_and_exponent & exponent_mask; }
    constexpr bool negative() const { return (sign_and_exponent >> 15U) != 0; }
};

} // namespace vordel::runtime
