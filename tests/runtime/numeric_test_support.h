#pragma once

#include "platform/host.h"
#include "platform/test_host.h"
#include "runtime/errors.h"
#include "runtime/startup.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace vordel::numeric_test {

using runtime::RunTimeError;

inline constexpr runtime::ModuleDescriptor test_module { .module_name
    = { 'N', 'U', 'M', 'T', 'E', 'S', 'T', ' ' } };

// The numeric services after start-up on the test host, with a raise
// observable as the exit it ends in. Standard input and output are
// redirected, so a raise does not pause for a key.
class NumericTest : public ::testing::Test {
public:
    void SetUp() override
    {
        host.input_is_console = false;
        host.output_is_console = false;
        platform::install_host(host);
    }

    // Runs work on a freshly started run time: none when it returned, else
    // the error it raised.
    template <typename Work>
    RunTimeError error_of(Work&& work)
    {
        runtime::start_up(test_module);
        try {
            work();
        } catch (const platform::TestHost::Exit&) {
            return runtime::current_error();
        }
        return RunTimeError::none;
    }

    platform::TestHost host;
};

// The same value, the sign of a zero included.
inline bool same_value(long double a, long double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

// An extended real from its sign-and-exponent field and significand.
inline long double extended_from_fields(std::uint16_t sign_and_exponent, std::uint64_t significand)
{
    long double value = 0;
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &sign_and_exponent, sizeof sign_and_exponent);
    return value;
}

inline constexpr long double quiet_nan = std::numeric_limits<long double>::quiet_NaN();
inline constexpr long double infinity = std::numeric_limits<long double>::infinity();
inline constexpr long double smallest_denormal = std::numeric_limits<long double>::denorm_min();

} // namespace vordel::numeric_test
