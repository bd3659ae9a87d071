#pragma once

#include <string>
#include <string_view>

namespace vordel::platform {

// tmux swallows the graphics sequences it does not draw itself (kitty's,
// iTerm2's), but hands on to the terminal it runs in a sequence wrapped in
// its passthrough string, where its allow-passthrough option lets it. The
// bytes with each APC and OSC sequence so wrapped, the rest as they are;
// one left unended is wrapped to the end of the bytes.
std::string through_tmux(std::string_view bytes);

} // namespace vordel::platform
