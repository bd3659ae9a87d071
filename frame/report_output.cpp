/*
 * Sends report text to the console. Messages and line breaks both pass through report_write, and
 * report_start has to run before the first of them so that the text begins at the right place.
 */
#include "frame/report_output.h"

#include "platform/console.h"
#include "platform/display.h"
#include "runtime/message_catalogue.h"
#include "screen/console_state.h"
#include "screen/screen_state.h"
#include "screen/text_output.h"

#include <algorithm>

namespace vordel::runtime {

void report_write(std::string_view text)
{
    const bool on_screen = !screen::console_state().output_redirected;
    for (const char character : text) {
        platform::console_write(static_cast<std::uint8_t>(character));
        // Ordinary characters leave the tracked cursor alone; when output is redirected, line
        // feeds do too.
        if (on_screen && character == '\n') {
            screen::TextCursor& cursor = screen::screen_state().text_cursor;
            cursor.row = screen::next_line_position(cursor.row).row;
            cursor.column = 1;
        }
    }
}

void report_start()
{
    const screen::ScreenState& screen = screen::screen_state();
    if (!screen.taken_over) {
        return;
    }
    const platform::Display& shown = platform::display();
    // The text cursor may lie outside the display now shown: column 80 on a 40-column display
    // becomes 40.
    const int column = std::min<int>(screen.text_cursor.column, shown.text_columns);
    const int row = std::min<int>(screen.text_cursor.row, shown.text_rows);
    platform::display_set_cursor(row, column, shown.page, shown.cursor_shape);
}

void report_line_break()
{
    report_write("\r\n");
}

void write_message(std::uint16_t number)
{
    report_write(message_of(number));
}

} // namespace vordel::runtime
