#pragma once

#include <cstdint>

namespace vordel::platform {

// How a terminal can show the graphics screen, best first.
enum class TerminalPicture : std::uint8_t {
    kitty = 0, // pixels, with the kitty graphics protocol
    sixel = 1, // pixels, as sixels
    symbols_truecolor = 2, // Unicode block symbols in 24-bit colour
    symbols_256 = 3, // the same in the 256-colour palette
    symbols_16 = 4, // the same in the 16 standard colours
    none = 5, // plain text only: no colours, no control sequences
};

// The best picture a terminal with this environment (TERM and what the
// terminal emulators add beside it) can show. Sixels take as many pixels
// as the terminal shows: without the size of its cells they could run off
// the screen.
TerminalPicture terminal_picture(const char* const* environment, bool cell_pixels_known);

constexpr bool draws_pixels(TerminalPicture picture)
{
    return picture == TerminalPicture::kitty || picture == TerminalPicture::sixel;
}

} // namespace vordel::platform
