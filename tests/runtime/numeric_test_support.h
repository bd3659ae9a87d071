#pragma once

#include "platform/host.h"
#include "runtime/errors.h"
#include "runtime/numeric/numeric.h"
#include "support/test_host.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace vordel::numeric_test {

using runtime::RunTimeError;

// The numeric services on the test host, on their own: the unit started as
// start-up starts it, and a way out that ends the run by throwing, so that
// a raise can be observed. Standard output is redirected, so the echo of
// NO87 can be read.
class NumericTest : public ::testing::Test {
public:
    void SetUp() override
    {
        host.input_is_console = false;
        host.output_is_console = false;
        platform::install_host(host);
    }

    // Thrown by the way out instead of ending the run.
    struct Ended { };

    // Runs work on a freshly started numeric unit: none when it returned,
    // else the error it raised.
    template <typename Work>
    RunTimeError error_of(Work&& work)
    {
        runtime::start_error_state(0x1000,
            runtime::WayOut {
                .end = [] { throw Ended {}; },
                .error_end = [](RunTimeError, runtime::CallSite) { throw Ended {}; },
            });
        runtime::start_numeric_unit();
        RunTimeError raised = RunTimeError::none;
        try {
            work();
        } catch (const Ended&) {
            raised = runtime::current_error();
        }
        return raised;
    }

    platform::TestHost host;
};

// The trapped conditions the unit holds raised: the hardware's flags, or
// the software unit's status.
inline std::uint16_t trapped_flags_raised()
{
#if defined(VORDEL_X87_UNIT)
    const auto sse_flags
        = static_cast<std::uint16_t>(runtime::numeric_unit::sse_register() & runtime::sse_flag_bits);
    return (runtime::numeric_unit::x87_flags() | sse_flags) & runtime::fixed_settings.trapped;
#else
    return runtime::numeric_unit::status().flags & runtime::fixed_settings.trapped;
#endif
}

// The same value, the sign of a zero included.
inline bool same_value(long double a, long double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

// An extended real of the unit from its sign-and-exponent field and
// significand, whatever the encoding (the x87 has some that no other
// format has).
inline runtime::numeric_unit::Real extended_from_fields(
    std::uint16_t sign_and_exponent, std::uint64_t significand)
{
#if defined(VORDEL_X87_UNIT)
    long double value = 0;
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &sign_and_exponent, sizeof sign_and_exponent);
    return value;
#else
    return { significand, sign_and_exponent };
#endif
}

inline constexpr long double quiet_nan = std::numeric_limits<long double>::quiet_NaN();
inline constexpr long double infinity = std::numeric_limits<long double>::infinity();
// The extended format's extremes, which the host's long double holds whatever its own are.
inline constexpr long double smallest_denormal = 0x1p-16445L;
inline constexpr long double largest_extended = 0x1.fffffffffffffffep16383L;

} // namespace vordel::numeric_test
