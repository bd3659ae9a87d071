/*
 * Takes over the display as it stands at start and puts it back at the end. adopt_display queries
 * the host, builds the screen state from the matching mode's parameters and records what it found
 * in the start state. restore_display works from that record, so it relies on an earlier adoption
 * that returned true.
 */
#include "runtime/frame/display_adoption.h"

#include "platform/host.h"
#include "runtime/frame/start_state.h"
#include "screen/screen_state.h"

#include <algorithm>

namespace vordel::runtime {

namespace {

// The screen mode a display mode belongs to, and its colour switch.
struct AdoptedMode {
    std::uint8_t mode { 0 };
    bool colour_switch { false };
};

// Everything except 4, 5 and 6 becomes mode 0 with the low bit as its colour switch: 3 gives on, 2
// gives off, and 7 gives on as well.
AdoptedMode adopted_mode(std::uint8_t display_mode)
{
    switch (display_mode) {
    case 4:
    case 5:
        return { 1, display_mode == 5 };
    case 6:
        return { 2, false };
    default:
        return { 0, (display_mode & 1U) != 0 };
    }
}

} // namespace

bool adopt_display()
{
    using namespace screen;
    // Returns before either state is touched.
    if (!platform::platform_settings().display_detected()) {
        return false;
    }
    const platform::DisplayInfo found = platform::display_query();
    const AdoptedMode adopted = adopted_mode(found.display_mode);
    const ModeParameters& params = mode_parameters_table[adopted.mode];

    ScreenState& screen = screen_state();
    screen = ScreenState {};
    screen.mode = adopted.mode;
    screen.colour_switch = adopted.colour_switch;
    screen.params = params;
    screen.display_mode = found.display_mode;
    screen.active_page = found.active_page;
    screen.visual_page = found.active_page;
    // Zero columns in the parameters means the mode does not fix a width, so the found one is
    // kept.
    screen.text_columns = params.text_columns != 0 ? params.text_columns : found.text_columns;
    screen.text_rows = params.text_rows;
    screen.text_window_top = 1;
    // The last row stays outside the text window: 25 rows give a window of 1 to 24.
    screen.text_window_bottom = static_cast<std::uint8_t>(params.text_rows - 1);
    const bool monochrome = found.display_mode == 7;
    // Set when the adopted state does not describe the display as found, for example 43 rows found
    // where the parameters say 25.
    screen.mode_set_pending
        = display_mode_of(adopted.mode, adopted.colour_switch, screen.text_columns, monochrome)
            != found.display_mode
        || screen.text_columns != found.text_columns || screen.text_rows != found.text_rows;
    // The found position means something only if the text screen is kept as it is; otherwise the
    // cursor keeps the fresh state's default.
    if (!params.graphics && !screen.mode_set_pending) {
        screen.text_cursor.row = found.cursor_row;
        screen.text_cursor.column = found.cursor_column;
    }
    // The last row lies below the window, so a cursor on row 25 of 25 moves to 24 and the scroll
    // is left pending.
    if (screen.text_cursor.row == screen.text_rows) {
        --screen.text_cursor.row;
        screen.scroll_pending = true;
    }
    if (params.graphics) {
        // The corners are inclusive, hence the minus one: a width of 320 spans 0 to 319, with the
        // last point starting at 160.
        screen.viewport = Viewport { 0, 0, static_cast<std::int16_t>(params.width_px - 1),
            static_cast<std::int16_t>(params.height_px - 1), 0, 0 };
        screen.last_point = PixelPoint { static_cast<std::int16_t>(params.width_px / 2),
            static_cast<std::int16_t>(params.height_px / 2) };
    }

    StartState& start = start_state();
    start.mode = adopted.mode;
    start.colour_switch = adopted.colour_switch;
    // The found size is recorded, not the adopted one, so restore_display can notice that the
    // parameters replaced it.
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
    screen.mode = start.mode;
    screen.colour_switch = start.colour_switch;
    screen.params = mode_parameters_table[start.mode];
    screen.text_columns = start.text_columns;
    screen.text_rows = start.text_rows;
    screen.text_window_top = 1;
    screen.text_window_bottom = static_cast<std::uint8_t>(start.text_rows - 1);
    if (differs) {
        platform::display_set_mode(start.display_mode);
        screen.display_mode = start.display_mode;
        screen.text_cursor.row = screen.text_window_top;
        screen.text_cursor.column = 1;
    }
    screen.active_page = start.active_page;
    screen.visual_page = start.visual_page;
    const platform::CursorShape shape
        = screen.params.graphics ? platform::display().cursor_shape : start.cursor_shape;
    // The column may stand past the right edge; 81 on an 80-column screen is passed as 80.
    platform::display_set_cursor(screen.text_cursor.row,
        std::min(screen.text_cursor.column, screen.text_columns), start.active_page, shape);
}

} // namespace vordel::runtime
