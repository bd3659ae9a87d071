#pragma once

#include "app/choice_names.h"
#include "runtime/pace/machines.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vordel::app {

// A pace as the user asks for it, on the command line, in the environment
// or in the page's address: a machine by its name in the machines table,
// and, after a colon, a whole multiple of its speed.
struct PaceValue {
    runtime::pace::Machine machine { runtime::pace::Machine::none };
    std::uint32_t speed { 1 };

    friend constexpr bool operator==(const PaceValue&, const PaceValue&) = default;
};

// The fastest multiple of a machine's speed a pace can be asked at.
inline constexpr std::uint32_t max_pace_speed = 1'000'000;

// Empty for a name no machine has, or a multiple that is no whole number
// from 1 to the fastest.
inline std::optional<PaceValue> pace_named(std::string_view value)
{
    const std::size_t colon = value.find(':');
    const auto machine = runtime::pace::machine_named(value.substr(0, colon));
    if (!machine) {
        return std::nullopt;
    }
    std::uint32_t speed = 1;
    if (colon != std::string_view::npos) {
        const std::string_view digits = value.substr(colon + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), speed);
        if (error != std::errc {} || end != digits.data() + digits.size() || speed < 1
            || speed > max_pace_speed) {
            return std::nullopt;
        }
    }
    return PaceValue { .machine = *machine, .speed = speed };
}

// What is wrong with a value that names no pace.
inline std::string pace_refusal()
{
    return "is none of " + listed_names(runtime::pace::machines, ", ") + " (with :N, N from 1 to "
        + std::to_string(max_pace_speed) + ")";
}

} // namespace vordel::app
