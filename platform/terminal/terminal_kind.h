#pragma once

#include <cstdint>

namespace vordel::platform {

// What a terminal host is to be: the loader's callers choose it without the
// host itself in view.
enum class TerminalKind : std::uint8_t {
    colour = 0, // the best picture the terminal can show
    mono = 1, // a monochrome text display
};

} // namespace vordel::platform
