#pragma once

namespace vordel::platform::wake_up {

// A wait that sleeps until its input is ready also wakes for what a signal
// handler has to tell it (a resize, a continue after a stop): the handler
// calls wake, and the wait polls descriptor beside its input. A pipe to
// itself: a signal that comes just before the wait begins is not lost.

// The end the wait polls, readable once woken; made on the first call,
// which comes before any handler that wakes is installed.
int descriptor();
// Async-signal-safe; does nothing before the descriptor is made.
void wake();
// Empties the pipe, once the wait has woken for it.
void drain();

} // namespace vordel::platform::wake_up
