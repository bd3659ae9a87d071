#pragma once

#include <cstdint>

namespace vordel::platform {

// Nanoseconds of the host's steady clock, which no change of the wall
// clock moves: the time base of a paced drawing.
std::uint64_t steady_now_ns();

// Sleeps until that clock reaches the deadline.
void sleep_until_ns(std::uint64_t deadline_ns);

} // namespace vordel::platform
