// The page's steady clock. A sleep must give the browser its turn: the
// page has one thread, and a sleep that held it would stop the page's
// drawing and its keys for as long as it lasted.
#include "platform/browser/page_calls.h"
#include "platform/steady_clock.h"

#include <chrono>

namespace vordel::platform {

std::uint64_t steady_now_ns()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

void sleep_until_ns(std::uint64_t deadline_ns)
{
    constexpr std::uint64_t ns_per_ms = 1'000'000;
    for (std::uint64_t now = steady_now_ns(); now < deadline_ns; now = steady_now_ns()) {
        vordel_page_sleep(static_cast<int>((deadline_ns - now + ns_per_ms - 1) / ns_per_ms));
    }
}

} // namespace vordel::platform
