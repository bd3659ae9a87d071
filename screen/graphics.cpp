/*
 * Sets screen modes, clears the screen, and maps and plots points, all on the one shared
 * ScreenState. The public services other than world_to_pixel first go through take_over_screen,
 * which performs the delayed display set-up once. A point is turned into a pixel either by adding
 * a base to it or, while a world window is active, through the mapping that compute_window_scales
 * prepared. That mapping depends on both viewport and window, so it has to be recomputed when
 * either changes. set_pixel then records the last point, clips to the viewport and writes.
 */
#include "screen/graphics.h"

#include "platform/display.h"
#include "runtime/errors.h"
#include "runtime/numeric/numeric_operations.h"
#include "screen/pacing.h"
#include "screen/text_keys.h"

#include <algorithm>
#include <array>

namespace vordel::screen {

using runtime::RealOrder;
using runtime::WorkingReal;

namespace {

[[noreturn]] void refuse()
{
    runtime::raise_run_time_error(runtime::RunTimeError::illegal_function_call);
}

// Keeps the low 16 bits as a signed number: 40000 becomes -25536 and 65541 becomes 5.
std::int16_t wrap16(int value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// Rounds a converted coordinate and keeps its low 16 bits.
std::int16_t reduce(WorkingReal coordinate)
{
    return wrap16(runtime::real_to_int32(coordinate));
}

void load_palette(const ScreenState& screen)
{
    if (screen.params.graphics) {
        platform::display_set_palette(screen.params.palette);
    }
}

// Prepares the factors pixel_of uses and converts the last pixel back to world coordinates. The
// extent is right minus left, so both window edges land on viewport edges: x from 0 to 10 over
// pixels 0 to 319 gives a scale of 31.9, and 10 maps to 319. The window's minimum and maximum must
// differ on both axes, or the quotients would divide by zero.
void compute_window_scales(ScreenState& screen)
{
    WorldWindow& window = screen.world_window;
    const Viewport& viewport = screen.viewport;
    const WorkingReal extent_x { static_cast<double>(viewport.right - viewport.left) };
    const WorkingReal extent_y { static_cast<double>(viewport.bottom - viewport.top) };
    const WorkingReal quotient_x = extent_x / (WorkingReal { window.x_max } - WorkingReal { window.x_min });
    const WorkingReal quotient_y = extent_y / (WorkingReal { window.y_max } - WorkingReal { window.y_min });
    window.scale_x = runtime::store_double(quotient_x);
    window.scale_y = runtime::store_double(quotient_y);
    window.inverse_scale_x = runtime::store_double(WorkingReal { 1.0 } / quotient_x);
    window.inverse_scale_y = runtime::store_double(WorkingReal { 1.0 } / quotient_y);
    window.mapping_x_min = WorkingReal { window.x_min };
    // The world y that falls on the viewport's origin row: the smallest when y grows downward, the
    // largest when it grows upward.
    window.mapping_y_edge = WorkingReal { window.y_down ? window.y_min : window.y_max };
    window.mapping_scale_x = WorkingReal { window.scale_x };
    window.mapping_scale_y = WorkingReal { window.scale_y };

    // Relative points under the window start from last_world_point, so it is made to name the same
    // place as last_point. With y growing upward, a pixel further down has a smaller world y,
    // hence the subtraction.
    const WorkingReal offset_x { static_cast<double>(screen.last_point.x - viewport.origin_x) };
    const WorkingReal offset_y { static_cast<double>(screen.last_point.y - viewport.origin_y) };
    screen.last_world_point.x = runtime::store_single(
        WorkingReal { window.x_min } + offset_x * WorkingReal { window.inverse_scale_x });
    screen.last_world_point.y = runtime::store_single(window.y_down
            ? WorkingReal { window.y_min } + offset_y * WorkingReal { window.inverse_scale_y }
            : WorkingReal { window.y_max } - offset_y * WorkingReal { window.inverse_scale_y });
}

// Puts the last point in the middle of the viewport: for 0 to 319 that is 0 + 320 / 2 = 160. An
// active world window needs its scales and last world point brought into line with this.
void recentre(ScreenState& screen)
{
    const Viewport& viewport = screen.viewport;
    screen.last_point = PixelPoint {
        wrap16(viewport.left + (viewport.right - viewport.left + 1) / 2),
        wrap16(viewport.top + (viewport.bottom - viewport.top + 1) / 2),
    };
    if (screen.world_window.active) {
        compute_window_scales(screen);
    }
}

// Makes the viewport the whole screen with its origin at 0, 0. The bounds are inclusive, so a
// width of 320 gives a right edge of 319. Text modes keep the viewport fields as they were.
void reset_viewport(ScreenState& screen)
{
    if (!screen.params.graphics) {
        return;
    }
    screen.viewport
        = Viewport { 0, 0, wrap16(screen.params.width_px - 1), wrap16(screen.params.height_px - 1), 0, 0 };
    recentre(screen);
}

void world_window_off(ScreenState& screen)
{
    screen.world_window.active = false;
    screen.world_window.y_down = false;
}

// Every cell of the row becomes a space in the mode's text attribute.
void blank_text_row(const ScreenState& screen, int row)
{
    platform::Display& shown = platform::display();
    if (screen.params.graphics) {
        // Text rows count from 1 and pixel rows from 0, so row 1 starts at y = 0 and ends just
        // before glyph_size_px.
        for (int y = (row - 1) * platform::glyph_size_px; y < row * platform::glyph_size_px; ++y) {
            const auto pixels = shown.frame_buffer.row(y);
            std::fill(pixels.begin(), pixels.end(), screen.params.text_attribute);
        }
    } else {
        for (int column = 1; column <= screen.text_columns; ++column) {
            shown.cell(row, column) = platform::TextCell { ' ', screen.params.text_attribute };
        }
    }
    platform::display_present();
}

void blank_text_rows(const ScreenState& screen, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        blank_text_row(screen, row);
    }
}

void fill_viewport(ScreenState& screen)
{
    const Viewport& viewport = screen.viewport;
    platform::FrameBuffer& pixels = *screen.frame_buffer;
    for (int y = viewport.top; y <= viewport.bottom; ++y) {
        // The right edge belongs to the viewport, so the span is one longer than the difference.
        const auto row = pixels.row(y).subspan(static_cast<std::size_t>(viewport.left),
            static_cast<std::size_t>(viewport.right - viewport.left + 1));
        std::fill(row.begin(), row.end(), screen.params.background);
    }
    platform::display_present();
    recentre(screen);
}

// What each kind of clearing does, in the text mode and in the graphics modes.
struct ClearSteps {
    bool blank_window_rows { false }; // text_window_top to text_window_bottom
    bool blank_rows_above_bottom { false }; // 1 to text_rows - 1
    bool fill_viewport { false };
    bool blank_bottom_row { false };
    bool home_cursor { false };
};

// clang-format off
//                                             window above  fill  bottom home
constexpr std::array<ClearSteps, 4> text_clear { {
    /* absent */ { true,  false, false, true,  true },
    /* 0 */      { false, true,  false, true,  true },
    /* 1 */      { false, false, false, false, false },
    /* 2 */      { true,  false, false, false, true },
} };
constexpr std::array<ClearSteps, 4> graphics_clear { {
    /* absent */ { false, true,  true,  true,  true },
    /* 0 */      { false, true,  true,  true,  true },
    /* 1 */      { false, false, true,  true,  true },
    /* 2 */      { true,  false, false, false, true },
} };
// clang-format on

} // namespace

// Only the low byte of a number counts, and it is then capped at the mode's highest colour. With a
// highest colour of 3, 258 gives 2, while -1 becomes 255 and gives 3.
std::uint8_t PlotColour::drawing_colour(const ModeParameters& params) const
{
    switch (kind_) {
    case Kind::foreground:
        return params.default_foreground;
    case Kind::background:
        return params.background;
    case Kind::number:
        break;
    }
    return std::min(static_cast<std::uint8_t>(number_ & 0xFF), params.highest_colour);
}

namespace {

// The first service's take-over of the display, kept out of every later one.
[[gnu::noinline]] void take_over_display(ScreenState& screen)
{
    // Set before the steps below, so that a call of take_over_screen made while they run would not
    // begin a second take-over.
    screen.taken_over = true;
    platform::display_take_over();
    if (screen.mode_set_pending) {
        platform::display_set_mode(screen.display_mode);
    }
    if (screen.scroll_pending) {
        scroll_text_window();
    }
    load_palette(screen);
}

} // namespace

ScreenState& take_over_screen()
{
    ScreenState& screen = screen_state();
    if (!screen.taken_over) [[unlikely]] {
        take_over_display(screen);
    }
    return screen;
}

// Works on local copies and stores them only after the last check, so a refused call leaves the
// mode and pages unchanged. An absent argument starts from the current value.
void set_screen_mode(std::initializer_list<Argument> arguments)
{
    if (arguments.size() == 0) {
        refuse();
    }
    take_over_screen();
    ScreenState& screen = screen_state();

    std::uint8_t mode = screen.mode;
    bool colour_switch = screen.colour_switch;
    std::uint8_t active_page = screen.active_page;
    std::uint8_t visual_page = screen.visual_page;
    bool mode_or_switch_given = false;
    bool page_given = false;
    std::size_t position = 0;
    for (const Argument& argument : arguments) {
        // The test sees the position counted from 0 and the switch below sees it counted from 1. A
        // fifth argument is refused even when it is absent.
        if (position++ >= 4) {
            refuse();
        }
        if (!argument) {
            continue;
        }
        if (*argument < 0 || *argument > 255) {
            refuse();
        }
        const auto value = static_cast<std::uint8_t>(*argument);
        switch (position) {
        case 1:
            mode = value;
            // A mode given alone also decides the colour switch: on for mode 0, off for the
            // others. A second argument, handled later, overrides this.
            colour_switch = value == 0;
            mode_or_switch_given = true;
            break;
        case 2:
            colour_switch = value != 0;
            mode_or_switch_given = true;
            break;
        case 3:
            // The active page sets the visual page too, unless a fourth argument then replaces it.
            active_page = value;
            visual_page = value;
            page_given = true;
            break;
        default:
            visual_page = value;
            page_given = true;
            break;
        }
    }

    // Repeating the current settings does nothing. This comes before the pages fall back to 0, so
    // naming the current mode and switch again while on page 2 stays on page 2.
    if (active_page == screen.active_page && visual_page == screen.visual_page && mode == screen.mode
        && colour_switch == screen.colour_switch) {
        return;
    }
    if (!page_given) {
        active_page = 0;
        visual_page = 0;
    }
    // Must precede the table lookup, which the mode indexes.
    if (mode > highest_mode) {
        refuse();
    }
    const platform::DisplayInfo shown = platform::display_query();
    const ModeParameters& params = mode_parameters_table[mode];
    if (params.graphics && !shown.colour_graphics) {
        refuse();
    }
    // A mode with 0 columns in the table keeps the current text width.
    const std::uint8_t text_columns = params.text_columns != 0 ? params.text_columns : screen.text_columns;
    const std::uint8_t display_mode
        = display_mode_of(mode, colour_switch, text_columns, shown.display_mode == 7);
    const std::uint8_t highest_page = highest_page_of(params, text_columns);
    if (active_page > highest_page || visual_page > highest_page) {
        refuse();
    }

    // Saved because the field is overwritten before the comparison that decides whether the
    // display must be switched.
    const std::uint8_t previous_display_mode = screen.display_mode;
    screen.mode = mode;
    screen.colour_switch = colour_switch;
    screen.params = params;
    screen.display_mode = display_mode;
    screen.text_columns = text_columns;
    screen.text_rows = params.text_rows;
    screen.text_window_top = 1;
    // The last text row stays outside the text window; clear_screen treats it separately.
    screen.text_window_bottom = static_cast<std::uint8_t>(params.text_rows - 1);

    if (mode_or_switch_given && display_mode != previous_display_mode) {
        platform::display_set_mode(display_mode);
        screen.text_cursor.row = screen.text_window_top;
        screen.text_cursor.column = 1;
        // screen.params already belongs to the new mode here, so the viewport takes the new size.
        reset_viewport(screen);
        world_window_off(screen);
        load_palette(screen);
    }
    screen.active_page = active_page;
    screen.visual_page = visual_page;
}

void clear_screen(Argument kind)
{
    if (kind && (*kind < 0 || *kind > 2)) {
        refuse();
    }
    take_over_screen();
    ScreenState& screen = screen_state();
    // Absent selects entry 0 and kinds 0 to 2 select entries 1 to 3; the range check above keeps
    // the index inside the tables.
    const std::size_t index = kind ? static_cast<std::size_t>(*kind + 1) : 0;
    const ClearSteps& steps = screen.params.graphics ? graphics_clear[index] : text_clear[index];
    if (steps.blank_window_rows) {
        blank_text_rows(screen, screen.text_window_top, screen.text_window_bottom);
    }
    if (steps.blank_rows_above_bottom) {
        blank_text_rows(screen, 1, screen.text_rows - 1);
    }
    if (steps.fill_viewport) {
        fill_viewport(screen);
    }
    if (steps.blank_bottom_row) {
        blank_text_row(screen, screen.text_rows);
    }
    if (steps.home_cursor) {
        screen.text_cursor.row = screen.text_window_top;
        screen.text_cursor.column = 1;
    }
}

void set_world_window(WorldPoint corner1, WorldPoint corner2, WorldOrdinates ordinates)
{
    take_over_screen();
    ScreenState& screen = screen_state();
    // Switched off before any check, so a refusal below leaves no window active, even if one was
    // before.
    world_window_off(screen);
    if (!screen.params.graphics) {
        refuse();
    }
    WorldWindow& window = screen.world_window;
    window.x_min = corner1.x;
    window.y_min = corner1.y;
    window.x_max = corner2.x;
    window.y_max = corner2.y;
    // Equal corners would make an extent of zero. Otherwise the corners may come in either order,
    // each axis on its own: x from 10 to 0 is stored as 0 to 10.
    const auto order_x = runtime::real_compare(corner1.x, corner2.x);
    if (order_x == RealOrder::equal) {
        refuse();
    }
    if (order_x == RealOrder::greater) {
        std::swap(window.x_min, window.x_max);
    }
    const auto order_y = runtime::real_compare(corner1.y, corner2.y);
    if (order_y == RealOrder::equal) {
        refuse();
    }
    if (order_y == RealOrder::greater) {
        std::swap(window.y_min, window.y_max);
    }
    // y_down has to be settled before compute_window_scales, which chooses the edge and the sign
    // from it.
    window.y_down = ordinates == WorldOrdinates::grow_downward;
    window.active = true;
    compute_window_scales(screen);
}

void set_world_window()
{
    take_over_screen();
    ScreenState& screen = screen_state();
    // Runs before the mode check, so the window goes off even when a text mode refuses the call.
    world_window_off(screen);
    if (!screen.params.graphics) {
        refuse();
    }
}

namespace {

// Every plotted point runs the helpers from here to plot_point, so they
// are inline in it.
[[gnu::always_inline]] inline PixelPoint pixel_of(const ScreenState& screen, WorldPoint point)
{
    const WorldWindow& window = screen.world_window;
    const Viewport& viewport = screen.viewport;
    // The vertical scale is positive in both directions, so the direction shows in the edge and
    // the final sign. With y growing upward from 0 to 10 over rows 0 to 199, the scale is 19.9: y
    // = 10 gives v = 0 and row 0, while y = 0 gives v = -199 and row 199.
    const std::int16_t u = reduce((WorkingReal { point.x } - window.mapping_x_min) * window.mapping_scale_x);
    const std::int16_t v = reduce((WorkingReal { point.y } - window.mapping_y_edge) * window.mapping_scale_y);
    return PixelPoint { wrap16(viewport.origin_x + u),
        wrap16(window.y_down ? viewport.origin_y + v : viewport.origin_y - v) };
}

[[gnu::always_inline]] inline ScreenState& screen_for_plotting()
{
    ScreenState& screen = take_over_screen();
    if (!screen.params.graphics) {
        refuse();
    }
    return screen;
}

// Whether the pixel was inside the viewport, and so written.
[[gnu::always_inline]] inline bool set_pixel(ScreenState& screen, PixelPoint pixel, std::uint8_t colour)
{
    // The last point moves even when the pixel lies outside the viewport, so a following relative
    // point counts from there.
    screen.last_point = pixel;
    const Viewport& viewport = screen.viewport;
    if (pixel.x < viewport.left || pixel.x > viewport.right || pixel.y < viewport.top
        || pixel.y > viewport.bottom) {
        return false;
    }
    screen.frame_buffer->set(pixel.x, pixel.y, colour);
    platform::display_present(*screen.shown);
    return true;
}

// Charges the pixel's cost only when one was written, and does not wait for the modelled time.
void set_pixel_charged(ScreenState& screen, PixelPoint pixel, std::uint8_t colour)
{
    if (set_pixel(screen, pixel, colour)) {
        charge_pace(pace_state().pixel_ps);
    }
}

[[gnu::always_inline]] inline PixelPoint resolve_world(ScreenState& screen, WorldPoint point, PointForm form)
{
    if (form == PointForm::relative) {
        point = WorldPoint {
            runtime::store_single(WorkingReal { screen.last_world_point.x } + WorkingReal { point.x }),
            runtime::store_single(WorkingReal { screen.last_world_point.y } + WorkingReal { point.y }),
        };
    }
    // Stored before the mapping and without clipping, so relative steps add up in world units and
    // do not gather pixel rounding.
    screen.last_world_point = point;
    return pixel_of(screen, point);
}

// Without a world window, relative points count from the last pixel and absolute ones from the
// viewport's origin.
PixelPoint offset_base(const ScreenState& screen, PointForm form)
{
    return form == PointForm::relative ? screen.last_point
                                       : PixelPoint { screen.viewport.origin_x, screen.viewport.origin_y };
}

} // namespace

// Uses the mapping last computed by compute_window_scales, without taking over the display,
// checking the mode or moving the last point.
PixelPoint world_to_pixel(WorldPoint point)
{
    return pixel_of(screen_state(), point);
}

void plot_point(WorldPoint point, PlotColour colour, PointForm form)
{
    ScreenState& screen = screen_for_plotting();
    const std::uint8_t drawing_colour = colour.drawing_colour(screen.params);
    if (screen.world_window.active) {
        pace_plotted_point(set_pixel(screen, resolve_world(screen, point, form), drawing_colour));
        return;
    }
    // Each coordinate is rounded and wrapped before the base is added, and the sum wraps again:
    // base 30000 plus 10000 gives -25536, which a viewport starting at 0 clips. last_world_point
    // is not touched on this path; setting a window later derives it from last_point.
    const std::int16_t x = reduce(point.x);
    const std::int16_t y = reduce(point.y);
    const PixelPoint base = offset_base(screen, form);
    set_pixel_charged(screen, PixelPoint { wrap16(base.x + x), wrap16(base.y + y) }, drawing_colour);
}

void plot_point(IntegerPoint point, PlotColour colour, PointForm form)
{
    ScreenState& screen = screen_for_plotting();
    const std::uint8_t drawing_colour = colour.drawing_colour(screen.params);
    if (screen.world_window.active) {
        // A float holds each 16-bit integer exactly, so the conversion loses nothing.
        const WorldPoint world { static_cast<float>(point.x), static_cast<float>(point.y) };
        set_pixel_charged(screen, resolve_world(screen, world, form), drawing_colour);
        return;
    }
    const PixelPoint base = offset_base(screen, form);
    set_pixel_charged(
        screen, PixelPoint { wrap16(base.x + point.x), wrap16(base.y + point.y) }, drawing_colour);
}

} // namespace vordel::screen
