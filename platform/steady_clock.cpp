#include "platform/steady_clock.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vordel::platform {

std::uint64_t steady_now_ns()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

void sleep_until_ns(std::uint64_t deadline_ns)
{
#ifdef __EMSCRIPTEN__
    // A page has one thread, the browser's own: a sleep that held it would
    // stop the page's drawing and its keys for as long as it lasted, so it
    // gives the browser its turn instead (Asyncify).
    constexpr std::uint64_t ns_per_ms = 1'000'000;
    for (std::uint64_t now = steady_now_ns(); now < deadline_ns; now = steady_now_ns()) {
        emscripten_sleep(static_cast<unsigned>((deadline_ns - now + ns_per_ms - 1) / ns_per_ms));
    }
#else
    const std::chrono::steady_clock::time_point deadline { std::chrono::nanoseconds { deadline_ns } };
    std::this_thread::sleep_until(deadline);
#endif
}

} // namespace vordel::platform
