#pragma once

#include <cstdint>
#include <optional>

namespace vordel::screen {

// An optional argument of a service: absent, or a 16-bit integer.
using Argument = std::optional<std::int16_t>;
inline constexpr Argument absent = std::nullopt;

} // namespace vordel::screen
