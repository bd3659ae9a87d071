#pragma once

namespace vordel::platform {

// True inside a terminal multiplexer (tmux, screen): its answers to the
// terminal's queries would be its own, not the terminal's it runs in, and
// the outer terminal's graphics reach it only by a passthrough it may refuse.
bool inside_multiplexer(const char* const* environment);

} // namespace vordel::platform
