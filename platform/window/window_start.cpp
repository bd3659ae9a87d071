/*
 * Runs one function on a thread of its own, whose end the owner can poll for or wait for.
 */
#include "platform/window/window_start.h"

#include "platform/window/thread_without_signals.h"

#include <cfenv>
#include <utility>

namespace vordel::platform {

WindowStart::WindowStart(std::function<void()> start)
{
    thread_ = thread_without_signals([this, start = std::move(start)] {
        std::fesetenv(FE_DFL_ENV);
        start();
        // The release pairs with the acquire in done(): whoever reads true also sees what start()
        // wrote.
        done_.store(true, std::memory_order_release);
    });
}

void WindowStart::wait()
{
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace vordel::platform
