#pragma once

#include "runtime/texts.h"
#include "screen/arguments.h"

#include <cstdint>

namespace vordel::screen {

// Writes the text at the text cursor (or to redirected output), then ends
// the line. A temporary text is released.
void print_line(runtime::Text text);

void locate_cursor(Argument row, Argument column, Argument visible = absent, Argument start_line = absent,
    Argument stop_line = absent);

struct NextLine {
    std::uint8_t row { 1 };
    bool must_scroll { false };
};

// The row of the next line (its column is always 1) and whether the text
// window must scroll to make room. Changes nothing.
NextLine next_line_position(std::uint8_t row);
void new_line();
void scroll_text_window();
void draw_glyph(std::uint8_t row, std::uint8_t column, std::uint8_t code);

} // namespace vordel::screen
