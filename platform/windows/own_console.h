#pragma once

namespace vordel::platform::own_console {

// The exe is a console program, so that a shell waits for it, gets its
// exit status and its output. Started from the desktop (Explorer, the
// Start menu, a shortcut) it is given a console of its own, which nobody
// reads: that console is left, and closes, when the program's window is to
// be shown instead. True when it was left. A console shared with a shell,
// or redirected streams, are kept.
bool leave();

} // namespace vordel::platform::own_console
