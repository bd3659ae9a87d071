#pragma once

namespace vordel::platform {

// True inside a terminal multiplexer (tmux, screen): its answers to the
// terminal's queries would be its own, not the terminal's it runs in, and
// the outer terminal's graphics reach it only by a passthrough it may refuse.
bool inside_multiplexer(const char* const* environment);

// True inside GNU screen (its session named in STY, or a TERM of its own)
// and not in a tmux within it. Screen answers no question of its modes, and
// may be set to keep no alternate screen for the program.
bool inside_gnu_screen(const char* const* environment);

} // namespace vordel::platform
