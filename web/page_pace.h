#pragma once

#include "runtime/pace/machines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vordel::web {

// The pace the page's address asks for: a machine by its name in the
// machines table, and, after a colon, a whole multiple of its speed (a test
// watches the drawing without waiting its whole modelled time).
struct PagePace {
    runtime::pace::Machine machine { runtime::pace::Machine::none };
    std::uint32_t speed { 1 };

    friend constexpr bool operator==(const PagePace&, const PagePace&) = default;
};

// The largest multiple of a machine's speed the address may ask for: far
// past the point where the drawing is done in one frame.
inline constexpr std::uint32_t largest_pace_speed = 10'000;

// Empty for a name no machine has, a multiple that is no whole number from
// 1 to the largest, or a multiple of no machine at all (none).
std::optional<PagePace> page_pace_named(std::string_view value);

// What the page says of a value it cannot take, and what it takes instead.
std::string page_pace_refused(std::string_view value);

} // namespace vordel::web
