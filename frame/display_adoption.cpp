/*
 * Records the display found at start-up and brings it back when the run ends. The start state
 * links the two halves: adopt_display fills it through the screen state, and restore_display
 * compares the screen with it to decide whether the mode must be set again.
 */
#include "frame/display_adoption.h"

#include "frame/start_state.h"
#include "platform/host.h"
#include "screen/screen_adoption.h"
#include "screen/screen_state.h"

#include <algorithm>

namespace vordel::runtime {

bool adopt_display()
{
    if (!platform::platform_settings().display_detected()) {
        return false;
    }
    const platform::DisplayInfo found = platform::display_query();
    // This has to come before the copy below, which reads mode and colour_switch from the screen
    // state rather than from the query's result.
    screen::adopt_display_mode(found);

    const screen::ScreenState& screen = screen::screen_state();
    StartState& start = start_state();
    start.mode = screen.mode;
    start.colour_switch = screen.colour_switch;
    start.text_columns = found.text_columns;
    start.text_rows = found.text_rows;
    start.active_page = found.active_page;
    start.visual_page = found.active_page;
    start.display_mode = found.display_mode;
    start.cursor_shape = found.cursor_shape;
    return true;
}

void restore_display()
{
    using namespace screen;
    ScreenState& screen = screen_state();
    const StartState& start = start_state();
    // A modern host has no equipment setting: the display found at start is
    // the one in use, so nothing is detected again.
    const bool differs = screen.mode != start.mode || screen.colour_switch != start.colour_switch
        || screen.text_columns != start.text_columns || screen.text_rows != start.text_rows;
    // The comparison above must be made first, since these assignments make both sides equal.
    screen.mode = start.mode;
    screen.colour_switch = start.colour_switch;
    screen.params = mode_parameters_table[start.mode];
    screen.text_columns = start.text_columns;
    screen.text_rows = start.text_rows;
    screen.text_window_top = 1;
    // The last row stays outside the text window: 25 rows give a window of rows 1 to 24.
    screen.text_window_bottom = static_cast<std::uint8_t>(start.text_rows - 1);
    if (differs) {
        platform::display_set_mode(start.display_mode);
        screen.display_mode = start.display_mode;
        // Only a newly set mode sends the cursor home; otherwise it stays where the program left
        // it.
        screen.text_cursor.row = screen.text_window_top;
        screen.text_cursor.column = 1;
    }
    screen.active_page = start.active_page;
    screen.visual_page = start.visual_page;
    const platform::CursorShape shape
        = screen.params.graphics ? platform::display().cursor_shape : start.cursor_shape;
    // A column beyond the width is drawn back to the last one, so 81 becomes 80 on an 80-column
    // screen.
    platform::display_set_cursor(screen.text_cursor.row,
        std::min(screen.text_cursor.column, screen.text_columns), start.active_page, shape);
}

} // namespace vordel::runtime
