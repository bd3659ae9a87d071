/*
 * Converts between the software unit's extended values and the host's long double, and resets the
 * software status. Both conversions work on the value through ldexp and frexp, not its bytes, so
 * the host's layout does not matter. The environment functions do little, as integer code has no
 * processor settings to save.
 */
#include "runtime/numeric/working_unit.h"

#if defined(VORDEL_SOFT_UNIT)

#include <cmath>
#include <limits>

namespace vordel::runtime::numeric_unit {

namespace {

constexpr int significand_bits = 64;
constexpr int denormal_exponent = 1 - soft::exponent_bias - (significand_bits - 1);

static_assert(std::numeric_limits<long double>::digits >= significand_bits
        && std::numeric_limits<long double>::max_exponent >= 16384,
    "the host's long double holds every extended value");

} // namespace

long double to_host(Real value)
{
    // The sign is applied last, so a negative zero keeps it.
    const bool negative = soft::is_negative(value);
    long double magnitude_of = 0;
    if (soft::is_nan(value)) {
        magnitude_of = std::numeric_limits<long double>::quiet_NaN();
    } else if (soft::is_infinite(value)) {
        magnitude_of = std::numeric_limits<long double>::infinity();
    } else {
        // The significand is read as an integer, hence the extra 63: one has biased exponent
        // 16383, giving 2^63 * 2^-63.
        const int exponent = soft::biased_exponent(value) == 0
            ? denormal_exponent
            : soft::biased_exponent(value) - soft::exponent_bias - (significand_bits - 1);
        magnitude_of = std::ldexp(static_cast<long double>(value.significand), exponent);
    }
    return negative ? -magnitude_of : magnitude_of;
}

Real from_host(long double value)
{
    const auto sign = static_cast<std::uint16_t>(std::signbit(value) ? soft::sign_bit : 0);
    if (std::isnan(value)) {
        // Only the sign of a NaN survives; its payload is replaced.
        return { soft::integer_bit | soft::quiet_bit,
            static_cast<std::uint16_t>(sign | soft::exponent_mask) };
    }
    if (std::isinf(value)) {
        return { soft::integer_bit, static_cast<std::uint16_t>(sign | soft::exponent_mask) };
    }
    if (value == 0) {
        return { 0, sign };
    }
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent); // in [1/2, 1)
    int biased = exponent - 1 + soft::exponent_bias;
    int shift = significand_bits;
    // At 2^-16383 frexp gives 1/2 and -16382, so biased is 0, shift 63 and the significand 2^62.
    if (biased <= 0) {
        // A denormal: the significand holds fewer bits.
        shift += biased - 1;
        biased = 0;
    }
    const auto significand = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, shift)));
    return { significand, static_cast<std::uint16_t>(sign | biased) };
}

void save_found_environment() { }

void establish_settings()
{
    // Flags are sticky and checked tests them all, so a trapped one left here would fault the next
    // operation.
    status() = soft::Status {};
}

bool holds_fixed_settings()
{
    return true;
}

void restore_found_environment() { }

} // namespace vordel::runtime::numeric_unit

#endif
