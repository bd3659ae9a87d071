/*
 * Checks how a pace written as text is read and how a refused one is reported. A table pairs each
 * text with the pace expected, or with none where it must be refused, and the second test looks
 * into the refusal message.
 */
#include "web/page_pace.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace vordel::web {
namespace {

using runtime::pace::Machine;

// An empty expected value means the text must be refused as a whole, not read in part or replaced
// by a default.
struct Case {
    std::string_view value;
    std::optional<PagePace> expected;
};

// The address's pace: a machine by its table name, a multiple of its speed
// after a colon, and nothing else.
constexpr Case cases[] = {
    { "none", PagePace { Machine::none, 1 } },
    { "8088", PagePace { Machine::pc_8088, 1 } },
    { "80286", PagePace { Machine::at_80286, 1 } },
    { "8088:20", PagePace { Machine::pc_8088, 20 } },
    { "80286:1", PagePace { Machine::at_80286, 1 } },
    { "8088:10000", PagePace { Machine::pc_8088, largest_pace_speed } },
    { "8088:10001", std::nullopt },
    { "8088:0", std::nullopt },
    { "8088:", std::nullopt },
    { "8088:-2", std::nullopt },
    { "8088:+2", std::nullopt },
    { "8088:2x", std::nullopt },
    { "8088:1.5", std::nullopt },
    { "8088:99999999999", std::nullopt },
    { "none:2", std::nullopt },
    { ":2", std::nullopt },
    { "", std::nullopt },
    { "fast", std::nullopt },
    { "8086", std::nullopt },
    { "NONE", std::nullopt },
    { " 8088", std::nullopt },
};

TEST(PagePace, NamesAMachineAndAMultipleOfItsSpeed)
{
    // The rows sit on both sides of each limit: 10000 is accepted as the largest speed, 10001 and
    // 0 are refused, and a number too long for an int must not wrap into range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(page_pace_named(c.value), c.expected);
    }
}

TEST(PagePace, RefusalNamesTheValueAndEveryMachine)
{
    const std::string said = page_pace_refused("fast");
    EXPECT_NE(said.find("\"fast\""), std::string::npos) << said;
    // Goes through the machine table itself, so a machine added there must also appear in the
    // message.
    for (const runtime::pace::MachineRow& row : runtime::pace::machines) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(said.find(row.name), std::string::npos) << said;
    }
}

} // namespace
} // namespace vordel::web
