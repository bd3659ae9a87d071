#pragma once

#include <string>
#include <string_view>

namespace vordel::platform {

// tmux swallows the graphics sequences it does not draw itself (kitty's,
// iTerm2's, and sixels before 3.4), but hands on to the terminal it runs in
// a sequence wrapped in its passthrough string, where its allow-passthrough
// option lets it. The bytes with each string sequence (DCS, APC, OSC) so
// wrapped, the rest as they are; one left unended is wrapped to the end of
// the bytes.
std::string through_tmux(std::string_view bytes);

// Whether the tmux this environment is inside draws sixels itself: from
// 3.4 on it can (where built so); before, it drops them. Its version is in
// TERM_PROGRAM_VERSION; without one, an older tmux.
bool tmux_draws_sixels(const char* const* environment);

} // namespace vordel::platform
