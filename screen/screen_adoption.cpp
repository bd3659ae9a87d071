/*
 * Fills the shared screen state from the display as it stands. The found video mode picks a
 * parameter row, the state is rebuilt from its defaults, and any mismatch between what was found
 * and what that mode implies is left as a pending flag instead of being acted on here.
 */
#include "screen/screen_adoption.h"

#include "screen/screen_state.h"

namespace vordel::screen {

namespace {

// The screen mode a display mode belongs to, and its colour switch.
struct AdoptedMode {
    std::uint8_t mode { 0 };
    bool colour_switch { false };
};

AdoptedMode adopted_mode(std::uint8_t display_mode)
{
    switch (display_mode) {
    case 4:
    case 5:
        return { 1, display_mode == 5 };
    case 6:
        return { 2, false };
    default:
        // Any other number counts as text and its low bit is the switch: 3 and 7 give true, 2
        // gives false.
        return { 0, (display_mode & 1U) != 0 };
    }
}

} // namespace

void adopt_display_mode(const platform::DisplayInfo& found)
{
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
    screen.text_columns = params.text_columns != 0 ? params.text_columns : found.text_columns;
    screen.text_rows = params.text_rows;
    screen.text_window_top = 1;
    screen.text_window_bottom = static_cast<std::uint8_t>(params.text_rows - 1);
    const bool monochrome = found.display_mode == 7;
    // Found mode 3 at 80 by 25 maps back to 2 + 1 = 3, so nothing is pending; 3 with 50 rows is.
    screen.mode_set_pending
        = display_mode_of(adopted.mode, adopted.colour_switch, screen.text_columns, monochrome)
            != found.display_mode
        || screen.text_columns != found.text_columns || screen.text_rows != found.text_rows;
    if (!params.graphics && !screen.mode_set_pending) {
        screen.text_cursor.row = found.cursor_row;
        screen.text_cursor.column = found.cursor_column;
    }
    // The last row lies below the text window, so a cursor on row 25 moves to 24 and a scroll is
    // owed.
    if (screen.text_cursor.row == screen.text_rows) {
        --screen.text_cursor.row;
        screen.scroll_pending = true;
    }
    if (params.graphics) {
        screen.viewport = Viewport { 0, 0, static_cast<std::int16_t>(params.width_px - 1),
            static_cast<std::int16_t>(params.height_px - 1), 0, 0 };
        screen.last_point = PixelPoint { static_cast<std::int16_t>(params.width_px / 2),
            static_cast<std::int16_t>(params.height_px / 2) };
    }
}

} // namespace vordel::screen
