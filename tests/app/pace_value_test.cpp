/*
 * Runs a table of texts through pace_named and checks that each gives either the machine and speed
 * expected or nothing at all.
 */
#include "app/pace_value.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace vordel::app {
namespace {

using runtime::pace::Machine;

struct Case {
    std::string_view value;
    // Empty where the whole text is refused: "8088:2x" must not be read as speed 2, and a speed of
    // zero or one past max_pace_speed is not clamped.
    std::optional<PaceValue> expected;
};

// A pace: a machine by its table name, a multiple of its speed after a
// colon, and nothing else.
constexpr Case cases[] = {
    { "none", PaceValue { Machine::none, 1 } },
    { "8088", PaceValue { Machine::pc_8088, 1 } },
    { "80286", PaceValue { Machine::at_80286, 1 } },
    { "8088:20", PaceValue { Machine::pc_8088, 20 } },
    { "80286:1", PaceValue { Machine::at_80286, 1 } },
    { "8088:1000000", PaceValue { Machine::pc_8088, max_pace_speed } },
    { "8088:1000001", std::nullopt },
    { "8088:0", std::nullopt },
    { "8088:", std::nullopt },
    { "8088:-2", std::nullopt },
    { "8088:+2", std::nullopt },
    { "8088:2x", std::nullopt },
    { "8088:1.5", std::nullopt },
    { "8088:99999999999", std::nullopt },
    { ":2", std::nullopt },
    { "", std::nullopt },
    { "fast", std::nullopt },
    { "8086", std::nullopt },
    { "NONE", std::nullopt },
    { " 8088", std::nullopt },
};

TEST(PaceValue, NamesAMachineAndAMultipleOfItsSpeed)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Both sides are optionals, so a refused text fails against a pace and an accepted one
        // against nullopt.
        EXPECT_EQ(pace_named(c.value), c.expected);
    }
}

} // namespace
} // namespace vordel::app
