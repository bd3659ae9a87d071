#pragma once

#include "platform/render.h"
#include "platform/video_memory.h"

#include <cstdint>
#include <vector>

namespace vordel::platform {

// A cell of a picture drawn with symbols that shows a character of the
// terminal's own font instead; x and y count cells from 0.
struct LetteredCell {
    int x { 0 };
    int y { 0 };
    char32_t character { U' ' };
    Rgb foreground {};
    Rgb background {};
};

// A graphics screen with the text the services drew into it lifted out.
struct LiftedText {
    RgbImage picture; // the screen without the characters
    std::vector<LetteredCell> letters; // the characters, among the picture's cells
};

// The characters a terminal's character set can show: all that the font
// has (UTF-8), or ASCII alone.
enum class ShownCharacters : std::uint8_t { all = 0, ascii = 1 };

// A picture of so many symbol cells has cells far too small for the 8 x 8
// font to read, so the characters drawn into a graphics screen are found
// again from their pixels and set as the terminal's own characters: each
// text row's words kept together as written, from where the row's text
// starts in the picture. A picture narrower than the screen's text keeps
// its text as pixels, and so does a character the terminal cannot show.
LiftedText lift_text(
    const VideoMemory& display, int columns, int rows, ShownCharacters shown = ShownCharacters::all);

} // namespace vordel::platform
