/*
 * Starts a thread that gets its blocked signal mask by inheriting it from its maker.
 */
#include "platform/window/thread_without_signals.h"

#include <csignal>
#include <pthread.h>
#include <utility>

namespace vordel::platform {

std::thread thread_without_signals(std::function<void()> body)
{
    sigset_t all {};
    sigset_t before {};
    sigfillset(&all);
    // Blocked before the thread exists, so the body has no moment when a signal could reach it.
    pthread_sigmask(SIG_BLOCK, &all, &before);
    std::thread thread { std::move(body) };
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return thread;
}

} // namespace vordel::platform
