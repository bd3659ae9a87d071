#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace vordel::platform {

// The window system's start (its libraries' set-up, the connection to the
// server, the window and its renderer) on a thread of its own, so that it
// runs while the program draws its first screen into memory on the main
// thread. The program's numeric settings (the floating-point control word,
// the faults it unmasks) and its signals are the main thread's, where the
// program runs: the start runs with the default numeric settings, whatever
// the main thread had when it was made, and with every signal blocked. What
// the start did is the main thread's once wait() has returned; until then
// the main thread touches none of it.
class WindowStart {
public:
    explicit WindowStart(std::function<void()> start);
    ~WindowStart() { wait(); }
    WindowStart(const WindowStart&) = delete;
    WindowStart& operator=(const WindowStart&) = delete;

    // Whether the start is over, without waiting for it.
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Until the start is over.
    void wait();

private:
    std::atomic<bool> done_ { false };
    std::thread thread_;
};

} // namespace vordel::platform
