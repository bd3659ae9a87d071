#include "app/picture_program.h"

#include "app/call_sites.h"
#include "runtime/errors.h"
#include "runtime/numeric.h"
#include "screen/graphics.h"
#include "screen/text_keys.h"

#include <bit>

namespace vordel::app {

namespace {

using runtime::enter_call;
using runtime::RealOrder;
using runtime::StoredReal;
using runtime::WorkingReal;

// The program's single-precision constants, by their bit patterns, so the
// walk is reproduced exactly.
constexpr StoredReal first_x = std::bit_cast<StoredReal>(0xBF8CCCCDU);       // -1.1
constexpr StoredReal first_y = std::bit_cast<StoredReal>(0xC001EB85U);       // -2.03
constexpr StoredReal step = std::bit_cast<StoredReal>(0x3CCD9E84U);          // 0.0251
constexpr StoredReal limit = std::bit_cast<StoredReal>(0x40000000U);         // 2.0
constexpr StoredReal column_start_y = std::bit_cast<StoredReal>(0xC0000000U); // -2.0
constexpr StoredReal square = std::bit_cast<StoredReal>(0x40000000U);        // 2.0
constexpr screen::WorldPoint window_corner1 { -5.0F, 2.0F };
constexpr screen::WorldPoint window_corner2 { 1.0F, -2.0F };
constexpr std::int16_t picture_mode = 1;
constexpr std::int16_t plot_colour = 15;
constexpr std::int16_t prompt_row = 23;
constexpr std::int16_t prompt_column = 1;

constexpr screen::Text caption =
    screen::Text::constant("lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!");
constexpr screen::Text prompt = screen::Text::constant("PRESS ANY KEY TO CONTINUE");

// The program's variables: stored reals, zero when it starts.
struct Variables {
    StoredReal x { 0 };
    StoredReal y { 0 };
    StoredReal log_r2 { 0 };
    StoredReal angle { 0 };
};

constexpr runtime::ModuleDescriptor module_descriptor {
    .module_name = { 'V', 'O', 'R', 'D', 'E', 'L', ' ', ' ' },
    .line_table = nullptr,
    .entry = picture_program,
};

bool holds(RealOrder order, std::initializer_list<RealOrder> wanted)
{
    for (const RealOrder one : wanted) {
        if (order == one) {
            return true;
        }
    }
    return false;
}

void walk_grid(Variables& v)
{
    for (;;) {
        enter_call(call_site::compare_column_end);
        if (holds(runtime::real_compare(v.y, limit), { RealOrder::greater, RealOrder::equal })) {
            enter_call(call_site::store_next_column);
            v.x = runtime::store_single(WorkingReal { v.x } + WorkingReal { step });
            v.y = column_start_y;
        }
        enter_call(call_site::store_next_y);
        v.y = runtime::store_single(WorkingReal { v.y } + WorkingReal { step });
        enter_call(call_site::compare_walk_end);
        if (runtime::real_compare(v.x, limit) == RealOrder::greater) {
            return;
        }
        enter_call(call_site::power_of_x);
        const WorkingReal x_squared = runtime::real_power(v.x, square);
        enter_call(call_site::power_of_y);
        const WorkingReal y_squared = runtime::real_power(v.y, square);
        enter_call(call_site::log_of_sum);
        const WorkingReal log_of_sum = runtime::real_log(x_squared + y_squared);
        enter_call(call_site::store_log_r2);
        v.log_r2 = runtime::store_single(log_of_sum);
        enter_call(call_site::atan_of_quotient);
        const WorkingReal arctangent = runtime::real_atan(WorkingReal { v.y } / WorkingReal { v.x });
        enter_call(call_site::store_angle);
        v.angle = runtime::store_single(arctangent);
        enter_call(call_site::plot_point);
        screen::plot_point(screen::WorldPoint { v.log_r2, v.angle }, plot_colour);
    }
}

} // namespace

const runtime::ModuleDescriptor& picture_module() { return module_descriptor; }

void picture_program()
{
    Variables v;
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

    enter_call(call_site::store_first_point);
    v.x = first_x;
    v.y = first_y;
    walk_grid(v);

    enter_call(call_site::locate_prompt);
    screen::locate_cursor(prompt_row, prompt_column);
    enter_call(call_site::print_prompt);
    screen::print_line(prompt);

    for (;;) {
        enter_call(call_site::poll_key);
        const screen::Text key = screen::poll_key();
        enter_call(call_site::compare_key);
        if (screen::compare_text(key, screen::empty_text) != 0) {
            break;
        }
    }
    enter_call(call_site::end_program);
    runtime::end_program();
}

} // namespace vordel::app
