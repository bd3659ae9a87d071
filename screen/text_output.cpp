/*
 * Writes lines of text to the screen or to redirected output and places the text cursor. A line on
 * the screen goes glyph by glyph through draw_glyph, with new_line wrapping and scrolling inside
 * the text window, and its time is charged per character and settled once at the end. The
 * redirected path charges no pace and tracks its column in the console state.
 */
#include "screen/text_output.h"

#include "platform/console.h"
#include "platform/display.h"
#include "runtime/errors.h"
#include "screen/console_state.h"
#include "screen/graphics.h"
#include "screen/pacing.h"
#include "screen/screen_state.h"

#include <array>

namespace vordel::screen {

namespace {

using runtime::Text;

[[noreturn]] void refuse()
{
    runtime::raise_run_time_error(runtime::RunTimeError::illegal_function_call);
}

// The longest text whose fit on the row is ever tested.
constexpr std::size_t longest_fitting_text = 255;

bool fits(std::size_t length, int column, int text_columns)
{
    // The length limit is tested first, which also keeps the cast to int in range. From column 1
    // of 40, 40 bytes fit and 41 do not.
    return length <= longest_fitting_text && text_columns - (column - 1) >= static_cast<int>(length);
}

void print_to_stream(Text text)
{
    ConsoleState& console = console_state();
    const auto bytes = text.bytes();
    constexpr std::array<std::uint8_t, 2> line_end { '\r', '\n' };
    if (!fits(bytes.size(), console.stream_column, screen_state().text_columns)
        && console.stream_column != 1) {
        platform::stream_write(line_end);
    }
    platform::stream_write(bytes);
    console.stream_column = static_cast<std::uint8_t>(console.stream_column + bytes.size());
    platform::stream_write(line_end);
    // The line end just written puts the stream back at column 1, where the next fit test starts
    // from.
    console.stream_column = 1;
}

void print_to_screen(Text text)
{
    ScreenState& screen = screen_state();
    TextCursor& cursor = screen.text_cursor;
    const auto bytes = text.bytes();
    if (!fits(bytes.size(), cursor.column, screen.text_columns) && cursor.column != 1) {
        new_line();
    }
    for (const std::uint8_t byte : bytes) {
        // The column may rest at text_columns + 1 after a full row; the move down happens only
        // when another byte needs a cell.
        if (cursor.column > screen.text_columns) {
            new_line();
        }
        draw_glyph(cursor.row, cursor.column, byte);
        // Only adds to the time owed; keep_pace after the closing new_line settles it for the
        // whole line.
        charge_pace(pace_state().character_ps);
        ++cursor.column;
    }
    new_line();
    keep_pace();
}

// A present argument must be a small integer: 0 to 255.
void check_small(Argument argument)
{
    // An absent argument passes, so callers can test presence separately.
    if (argument && (*argument < 0 || *argument > 255)) {
        refuse();
    }
}

} // namespace

void print_line(Text text)
{
    if (console_state().output_redirected) {
        print_to_stream(text);
    } else {
        print_to_screen(text);
    }
    runtime::release(text);
}

void locate_cursor(Argument row, Argument column, Argument visible, Argument start_line, Argument stop_line)
{
    for (const Argument& argument : { row, column, visible, start_line, stop_line }) {
        check_small(argument);
    }
    ScreenState& screen = screen_state();
    TextCursor& cursor = screen.text_cursor;
    if (visible) {
        if (*visible > 1) {
            refuse();
        }
        cursor.cursor_visible = static_cast<std::uint8_t>(*visible);
    }
    constexpr std::int16_t last_scan_line = 31;
    if (start_line) {
        if (*start_line > last_scan_line) {
            refuse();
        }
        cursor.cursor_start_line = static_cast<std::uint8_t>(*start_line);
        if (stop_line && *stop_line > last_scan_line) {
            refuse();
        }
        cursor.cursor_stop_line = static_cast<std::uint8_t>(stop_line ? *stop_line : *start_line);
    } else if (stop_line) {
        // A stop line without a start line is refused.
        refuse();
    }
    if (row) {
        const bool below_window = *row > screen.text_window_bottom && *row != screen.text_rows;
        if (*row == 0 || below_window || *row < screen.text_window_top) {
            refuse();
        }
    }
    if (column && (*column < 1 || *column > screen.text_columns)) {
        refuse();
    }
    // Comes after the range checks, so a refused call does not take over the screen.
    take_over_screen();
    if (row) {
        cursor.row = static_cast<std::uint8_t>(*row);
    }
    if (column) {
        cursor.column = static_cast<std::uint8_t>(*column);
    }
}

NextLine next_line_position(std::uint8_t row)
{
    const ScreenState& screen = screen_state();
    // A cursor placed on the last row, below the window, goes back into it: on 25 rows with the
    // window ending at 24, row 25 gives 24 and a scroll.
    if (row == screen.text_rows) {
        row = screen.text_window_bottom;
    }
    if (row == screen.text_window_bottom) {
        return NextLine { screen.text_window_bottom, true };
    }
    return NextLine { static_cast<std::uint8_t>(row + 1), false };
}

void new_line()
{
    ScreenState& screen = screen_state();
    // The next position is worked out from the old row, and the scroll runs before the cursor is
    // moved.
    const NextLine next = next_line_position(screen.text_cursor.row);
    if (next.must_scroll) {
        scroll_text_window();
    }
    screen.text_cursor.row = next.row;
    screen.text_cursor.column = 1;
}

void scroll_text_window()
{
    const ScreenState& screen = screen_state();
    const std::uint8_t fill = screen.params.graphics ? 0 : screen.params.text_attribute;
    platform::display_scroll_up(screen.text_window_top, screen.text_window_bottom, screen.text_columns, fill);
}

void draw_glyph(std::uint8_t row, std::uint8_t column, std::uint8_t code)
{
    // Called for each glyph, so any caller may draw without taking over the screen first.
    take_over_screen();
    const ScreenState& screen = screen_state();
    platform::display_write_char(code, screen.params.text_colour, row, column);
}

} // namespace vordel::screen
