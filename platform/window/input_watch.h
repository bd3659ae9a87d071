#pragma once

#include "platform/posix/file_descriptor.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vordel::platform {

// While the window host reads redirected input, its read only looks at the
// input and the host sleeps in its window's event wait, which this watch
// wakes once the input has something (a byte, its end, an error): a silent
// pipe then costs no wake-up. The watch runs on a thread of its own, made
// at the first watch, and looks only when asked: once it has woken the
// host it waits to be asked again, so that input the host has not yet read
// wakes nothing more.
class InputWatch {
public:
    // wake is called on the watch's thread.
    InputWatch(int descriptor, std::function<void()> wake);
    ~InputWatch();
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;

    // Wakes the host once, when the input has something, at once if it
    // already has. False when no watch could be made: the host must then
    // look at the input now and then itself.
    bool watch();

private:
    void run();

    int descriptor_ { -1 };
    std::function<void()> wake_;
    // What ends the watch's wait on the input when the watch goes.
    FileDescriptor end_read_ { -1 };
    FileDescriptor end_write_ { -1 };
    std::mutex mutex_;
    std::condition_variable asked_;
    bool watching_ { false };
    bool ending_ { false };
    std::thread thread_;
};

} // namespace vordel::platform
