#pragma once

namespace vordel::platform {

// The console closed under the program (its window's close button, the
// end of the session it belongs to). The console control handler says so
// from a thread of its own; the console's keyboard and the window see
// their keyboard close at once, so the run ends in order, as at the end of
// redirected input.
void note_console_closing();
bool console_closing();

// The event that is set then, for the waits of the keyboards and the
// window (a manual-reset event, made on first use).
void* console_closing_event();

} // namespace vordel::platform
