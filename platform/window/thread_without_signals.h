#pragma once

#include <functional>
#include <thread>

namespace vordel::platform {

// A thread of the window host's own that never handles a signal: signals
// belong to the program's thread, with its break checking and the
// terminal's give-back. It is made with every signal blocked, and the
// making thread's own mask is put back at once.
std::thread thread_without_signals(std::function<void()> body);

} // namespace vordel::platform
