/*
 * Runs the picture from a cleared screen to the end of the program: it sets the mode and the world
 * window, prints the caption, plots each point the grid walk hands over, prints the prompt and
 * polls until a key comes. Each screen service that does a statement's work is preceded by
 * enter_call with that statement's call site, and the two must stay paired and in this order.
 */
#include "app/picture_program.h"

#include "app/call_sites.h"
#include "app/grid_walk.h"
#include "app/statement_costs.h"
#include "runtime/errors.h"
#include "screen/graphics.h"
#include "screen/pacing.h"
#include "screen/text_keys.h"

namespace vordel::app {

namespace {

using runtime::enter_call;

// These corners span x from -5 to 1 and y from 2 down to -2. By the 320 x 200 mapping in
// bare_plot, -5 and 1 fall on columns 0 and 319, and 2 and -2 on rows 0 and 199.
constexpr screen::WorldPoint window_corner1 { -5.0F, 2.0F };
constexpr screen::WorldPoint window_corner2 { 1.0F, -2.0F };
constexpr std::int16_t picture_mode = 1;
constexpr std::int16_t plot_colour = 15;
constexpr std::int16_t prompt_row = 23;
constexpr std::int16_t prompt_column = 1;

// This text has 58 characters and the prompt 25. The descriptor follows their lengths by itself,
// but picture_counts::characters repeats 58 + 25 by hand and must change with them.
constexpr runtime::Text caption
    = runtime::Text::constant("lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!");
constexpr runtime::Text prompt = runtime::Text::constant("PRESS ANY KEY TO CONTINUE");

constexpr runtime::ModuleDescriptor module_descriptor {
    .module_name = { 'V', 'O', 'R', 'D', 'E', 'L', ' ', ' ' },
    .line_table = nullptr,
    .entry = picture_program,
    .static_data_bytes
    = static_cast<std::uint16_t>(sizeof(GridVariables) + caption.length() + prompt.length()),
    .frame_bytes = sizeof(GridVariables),
};

// Whether the walk went on to a new column since the last point.
bool point_x_moved(runtime::StoredReal x, runtime::StoredReal& column_x)
{
    const bool moved = x != column_x;
    column_x = x;
    return moved;
}

} // namespace

const runtime::ModuleDescriptor& picture_module()
{
    return module_descriptor;
}

void picture_program()
{
    GridVariables v;
    enter_call(call_site::clear_text_screen);
    screen::clear_screen(screen::absent);
    enter_call(call_site::set_screen_mode);
    screen::set_screen_mode({ picture_mode });
    enter_call(call_site::set_world_window);
    screen::set_world_window(window_corner1, window_corner2, screen::WorldOrdinates::grow_upward);
    enter_call(call_site::clear_graphics_screen);
    screen::clear_screen(screen::absent);
    enter_call(call_site::print_caption);
    screen::print_line(caption);

    // What the modelled machine spends on each point's statements, and on
    // the next column's when x moves on.
    const runtime::pace::Machine machine = screen::pace_state().machine;
    // Worked out once, before the walk. The two costs are turned into picoseconds separately, as
    // picture_picoseconds does, so that its total rounds the same way as the charges.
    const std::uint64_t point_ps = runtime::pace::picoseconds(point_statements_cycles(machine), machine);
    const std::uint64_t column_ps = runtime::pace::picoseconds(next_column_cycles(machine), machine);
    walk_grid(v, [point_ps, column_ps, column_x = v.x](const GridVariables& point) mutable {
        // Unpaced, nothing reads the machine's time.
        if (screen::pace_state().active) {
            // The first point with a new x also pays for the column change; later points in that
            // column pay point_ps alone. The lambda is mutable because column_x has to last from
            // point to point.
            screen::charge_pace(point_x_moved(point.x, column_x) ? point_ps + column_ps : point_ps);
        }
        enter_call(call_site::plot_point);
        screen::plot_point(screen::WorldPoint { point.log_r2, point.angle }, plot_colour);
    });

    enter_call(call_site::locate_prompt);
    screen::locate_cursor(prompt_row, prompt_column);
    enter_call(call_site::print_prompt);
    screen::print_line(prompt);

    for (;;) {
        enter_call(call_site::poll_key);
        const runtime::Text key = screen::poll_key();
        enter_call(call_site::compare_key);
        // An empty text means no key yet, so the loop polls again at once; it has no wait of its
        // own.
        if (screen::compare_text(key, runtime::empty_text) != 0) {
            break;
        }
    }
    enter_call(call_site::end_program);
    runtime::end_program();
}

} // namespace vordel::app
