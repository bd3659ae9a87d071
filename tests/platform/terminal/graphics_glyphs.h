#pragma once

#include "platform/display.h"
#include "platform/font8x8.h"

#include <string_view>

namespace vordel::testing {

// Text drawn into a graphics mode's pixels as the text services draw it:
// each character's pattern in the colour, on colour 0.
inline void draw_text(
    platform::Display& display, int row, int column, std::string_view text, std::uint8_t colour)
{
    for (const char character : text) {
        const platform::Glyph& pattern = platform::glyph(static_cast<std::uint8_t>(character));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool set = ((pattern[static_cast<std::size_t>(y)] >> (7 - x)) & 1U) != 0;
                display.frame_buffer.set((column - 1) * 8 + x, (row - 1) * 8 + y, set ? colour : 0);
            }
        }
        ++column;
    }
}

inline platform::Display graphics_display()
{
    platform::Display display;
    display.display_mode = 4;
    display.frame_buffer.reset(320, 200);
    return display;
}

} // namespace vordel::testing
