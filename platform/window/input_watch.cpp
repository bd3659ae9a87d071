/*
 * Polls a descriptor on a separate thread and calls wake when it is ready. watch sets a flag under
 * the mutex and signals the condition variable on which run sleeps between requests; run then
 * polls the input together with a pipe. The destructor uses both ways to reach the thread, the
 * flag and the pipe, before it joins it.
 */
#include "platform/window/input_watch.h"

#include "platform/window/thread_without_signals.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace vordel::platform {

InputWatch::InputWatch(int descriptor, std::function<void()> wake)
    : descriptor_ { descriptor }, wake_ { std::move(wake) }
{
}

InputWatch::~InputWatch()
{
    if (!thread_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock { mutex_ };
        ending_ = true;
    }
    asked_.notify_one();
    const char end = 0;
    // The thread may be inside poll, where the condition variable cannot reach it; this byte makes
    // the pipe readable and ends that wait.
    static_cast<void>(::write(end_write_.get(), &end, 1));
    thread_.join();
}

bool InputWatch::watch()
{
    if (!thread_.joinable()) {
        // A watch that could not be ended is not started.
        std::array<int, 2> ends { -1, -1 };
        if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
            return false;
        }
        end_read_ = FileDescriptor { ends[0] };
        end_write_ = FileDescriptor { ends[1] };
        // Started only after the pipe is in place, since run polls its read end.
        thread_ = thread_without_signals([this] { run(); });
    }
    {
        const std::lock_guard lock { mutex_ };
        watching_ = true;
    }
    asked_.notify_one();
    return true;
}

void InputWatch::run()
{
    for (;;) {
        {
            std::unique_lock lock { mutex_ };
            asked_.wait(lock, [this] { return watching_ || ending_; });
            if (ending_) {
                return;
            }
        }
        std::array<pollfd, 2> ready { { { descriptor_, POLLIN, 0 }, { end_read_.get(), POLLIN, 0 } } };
        while (::poll(ready.data(), ready.size(), -1) < 0 && errno == EINTR) { }
        // The end is looked at before the input, so when both are ready wake is not called.
        if (ready[1].revents != 0) {
            return;
        }
        {
            const std::lock_guard lock { mutex_ };
            // Cleared before wake is called, so that a new watch asked for in answer to it is not
            // lost.
            watching_ = false;
        }
        wake_();
    }
}

} // namespace vordel::platform
