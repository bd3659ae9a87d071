/*
 * Frames a program's run: start_up resets the per-run state, starts the numeric unit, takes the
 * display over as it stands, sets up console and string space, and start_program then calls the
 * module's entry and ends the run. adopt_display fills both the live screen state and a separate
 * snapshot; restore_display compares the two at the end to decide whether a mode set is needed.
 * The snapshot must therefore be taken before the program can change the screen.
 */
#include "runtime/startup.h"

#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "runtime/errors.h"
#include "runtime/message_catalogue.h"
#include "runtime/numeric.h"
#include "runtime/report_output.h"
#include "runtime/run_state.h"
#include "screen/screen_state.h"
#include "screen/text_keys.h"
#include "screen/texts.h"

#include <algorithm>

namespace vordel::runtime {

namespace {

// The display as start-up found it, for the restore at the end.
struct StartState {
    std::uint8_t mode { 0 };
    bool colour_switch { false };
    std::uint8_t text_columns { 80 };
    std::uint8_t text_rows { 25 };
    std::uint8_t active_page { 0 };
    std::uint8_t visual_page { 0 };
    std::uint8_t display_mode { 3 };
    platform::CursorShape cursor_shape {};
};

StartState& start_state()
{
    static StartState state;
    return state;
}

// The screen mode a display mode belongs to, and its colour switch.
struct AdoptedMode {
    std::uint8_t mode { 0 };
    bool colour_switch { false };
};

// Modes 4 and 5 differ only in the colour switch, and so do the text modes, where the low bit
// carries it: 2 gives mode 0 with the switch off, 3 and 7 give mode 0 with it on.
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

void adopt_display()
{
    using namespace screen;
    const platform::DisplayInfo found = platform::display_query();
    const AdoptedMode adopted = adopted_mode(found.display_mode);
    ScreenState& screen = screen_state();
    screen = ScreenState {};
    screen.mode = adopted.mode;
    screen.colour_switch = adopted.colour_switch;
    screen.params = mode_parameters_table[adopted.mode];
    screen.display_mode = found.display_mode;
    screen.active_page = found.active_page;
    screen.visual_page = found.active_page;
    screen.text_columns = found.text_columns;
    screen.text_rows = found.text_rows;
    screen.text_window_top = 1;
    screen.text_window_bottom = static_cast<std::uint8_t>(found.text_rows - 1);
    const ModeParameters& params = screen.params;
    // A zero column count in the table means the mode fixes no width, so the width found is
    // accepted.
    const std::uint8_t expected_columns = params.text_columns != 0 ? params.text_columns : found.text_columns;
    const bool monochrome = found.display_mode == 7;
    // Adopting sets no mode. If the display found is not exactly what the adopted mode would
    // produce, in mode number, columns or rows, the mode set is only marked as pending here.
    screen.mode_set_pending =
        display_mode_of(adopted.mode, adopted.colour_switch, expected_columns, monochrome) != found.display_mode ||
        expected_columns != found.text_columns || params.text_rows != found.text_rows;
    if (!params.graphics && !screen.mode_set_pending) {
        screen.text_cursor.row = found.cursor_row;
        screen.text_cursor.column = found.cursor_column;
    }
    // The text window ends one row above the screen's last. On 25 rows a cursor found on row 25
    // moves to 24, and the scroll it would have caused is kept as pending.
    if (screen.text_cursor.row == screen.text_rows) {
        --screen.text_cursor.row;
        screen.scroll_pending = true;
    }
    if (params.graphics) {
        // Viewport corners are inclusive, hence the minus 1: a width of 320 gives columns 0 to
        // 319, and the last point starts at the centre, 160.
        screen.viewport = Viewport { 0, 0, static_cast<std::int16_t>(params.width_px - 1),
                                     static_cast<std::int16_t>(params.height_px - 1), 0, 0 };
        screen.last_point = PixelPoint { static_cast<std::int16_t>(params.width_px / 2),
                                         static_cast<std::int16_t>(params.height_px / 2) };
    }

    StartState& start = start_state();
    // The values are positional and must follow the field order of StartState; most are bytes, so
    // a swap would compile.
    start = StartState { adopted.mode,       adopted.colour_switch, found.text_columns, found.text_rows,
                         found.active_page, found.active_page,     found.display_mode, found.cursor_shape };
}

void start_console()
{
    screen::ConsoleState& console = screen::console_state();
    console = screen::ConsoleState {};
    console.output_redirected = !platform::stream_is_console(platform::Stream::output);
    console.input_redirected = !platform::stream_is_console(platform::Stream::input);
    console.extended_keyboard = platform::host().keyboard_is_extended();
}

void pause_for_key()
{
    report_line_break();
    write_message(message_key::hit_any_key);
    platform::wait_key_no_echo();
    report_line_break();
}

void restore_display()
{
    using namespace screen;
    ScreenState& screen = screen_state();
    const StartState& start = start_state();
    // Must be worked out before the assignments below, which make both sides equal.
    const bool differs = screen.mode != start.mode || screen.colour_switch != start.colour_switch ||
                         screen.text_columns != start.text_columns || screen.text_rows != start.text_rows;
    screen.mode = start.mode;
    screen.colour_switch = start.colour_switch;
    screen.params = mode_parameters_table[start.mode];
    screen.text_columns = start.text_columns;
    screen.text_rows = start.text_rows;
    screen.text_window_top = 1;
    screen.text_window_bottom = static_cast<std::uint8_t>(start.text_rows - 1);
    // Without a mode set the cursor stays where the program left it; after one it starts at the
    // window's top left.
    if (differs) {
        platform::display_set_mode(start.display_mode);
        screen.display_mode = start.display_mode;
        screen.text_cursor.row = screen.text_window_top;
        screen.text_cursor.column = 1;
    }
    screen.active_page = start.active_page;
    screen.visual_page = start.visual_page;
    const platform::CursorShape shape =
        screen.params.graphics ? platform::display().cursor_shape : start.cursor_shape;
    // The column can stand past the last one, so it is clamped: 81 on an 80-column screen becomes
    // 80.
    platform::display_set_cursor(screen.text_cursor.row, std::min(screen.text_cursor.column, screen.text_columns),
                                 start.active_page, shape);
}

} // namespace

void start_up(const ModuleDescriptor& module)
{
    RunState& state = run_state();
    state = RunState {};
    // Only the address is kept, so the descriptor must outlive the run.
    state.module = &module;
    state.call_site.code_base = program_code_base;
    if (!start_numeric_unit()) {
        report_fatal_error(2);
    }
    adopt_display();
    start_console();
    constexpr std::size_t string_space_bytes = 0x8000;
    if (!screen::string_space_setup(string_space_bytes)) {
        raise_run_time_error(RunTimeError::out_of_memory);
    }
    establish_numeric_settings();
}

void start_program(const ModuleDescriptor& module)
{
    start_up(module);
    module.entry();
    end_program();
}

void end_program() { end_program_with_status(0); }

void end_program_with_status(std::uint8_t status)
{
    const auto error = static_cast<std::uint16_t>(current_error());
    const screen::ConsoleState& console = screen::console_state();
    // The pause needs a person at both ends: with input or output redirected, the run ends without
    // waiting for a key.
    if (error != 0 && error < first_start_up_error && !console.input_redirected && !console.output_redirected) {
        pause_for_key();
    }
    platform::display_end_of_run();
    // Errors from first_start_up_error on skip the restore, as does a run that never took the
    // screen over.
    if (error < first_start_up_error && screen::screen_state().taken_over) {
        restore_display();
    }
    stop_numeric_unit();
    platform::process_exit(status);
}

RunState& run_state()
{
    static RunState state;
    return state;
}

} // namespace vordel::runtime
