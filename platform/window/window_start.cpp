#include "platform/window/window_start.h"

#include <cfenv>
#include <csignal>
#include <pthread.h>
#include <utility>

namespace vordel::platform {

WindowStart::WindowStart(std::function<void()> start)
{
    // The thread is made with every signal blocked, so that none is ever
    // handled there; the main thread's own mask is put back at once.
    sigset_t all {};
    sigset_t before {};
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    thread_ = std::thread { [this, start = std::move(start)] {
        std::fesetenv(FE_DFL_ENV);
        start();
        done_.store(true, std::memory_order_release);
    } };
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void WindowStart::wait()
{
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace vordel::platform
