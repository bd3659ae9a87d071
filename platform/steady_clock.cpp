#include "platform/steady_clock.h"

#include <chrono>
#include <thread>

namespace vordel::platform {

std::uint64_t steady_now_ns()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

void sleep_until_ns(std::uint64_t deadline_ns)
{
    const std::chrono::steady_clock::time_point deadline { std::chrono::nanoseconds { deadline_ns } };
    std::this_thread::sleep_until(deadline);
}

} // namespace vordel::platform
