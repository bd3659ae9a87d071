#pragma once

#include "screen/arguments.h"
#include "screen/texts.h"

#include <compare>
#include <cstdint>

namespace vordel::screen {

// Where the standard streams go; start-up sets the three flags once.
struct ConsoleState {
    bool input_redirected { false };
    bool output_redirected { false };
    std::uint8_t stream_column { 1 }; // of the next byte to redirected output, from 1
    bool extended_keyboard { false };
};

ConsoleState& console_state();

// Writes the text at the text cursor (or to redirected output), then ends
// the line. A temporary text is released.
void print_line(Text text);

void locate_cursor(Argument row, Argument column, Argument visible = absent, Argument start_line = absent,
    Argument stop_line = absent);

// One waiting key press as a text, or the empty text at once when none is
// waiting. At the end of redirected input the program ends.
Text poll_key();

// Byte by byte as unsigned values, the shorter text first when one is the
// start of the other. Temporaries are released.
std::strong_ordering compare_text(Text a, Text b);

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
