#pragma once

#include "platform/display.h"
#include "platform/frame_buffer.h"
#include "runtime/numeric/numeric.h"

#include <array>
#include <cstdint>

namespace vordel::screen {

// The fixed parameters of a screen mode.
struct ModeParameters {
    std::uint8_t mode { 0 };
    bool graphics { false };
    std::uint16_t width_px { 0 };
    std::uint16_t height_px { 0 };
    std::uint8_t highest_colour { 0 };
    std::uint8_t text_columns { 0 }; // 0: the width in force stays
    std::uint8_t text_rows { 25 };
    std::uint8_t highest_page { 0 }; // of the 80-column grid in the text mode
    std::uint8_t default_foreground { 0 };
    std::uint8_t background { 0 };
    std::uint8_t text_colour { 0 };
    std::uint8_t text_attribute { 0 };
    platform::Palette palette {};
};

inline constexpr std::uint8_t highest_mode = 2;

// clang-format off
inline constexpr std::array<ModeParameters, highest_mode + 1> mode_parameters_table { {
    // mode graphics width height colours-1 columns rows pages-1 fg  bg  text attr  palette and border
    { 0,   false,   0,    0,     15,        0,      25,  3,      7,  0,  7,   7,    { { 0x00, 0x00, 0x00, 0x00 }, 0x00 } },
    { 1,   true,    320,  200,   3,         40,     25,  0,      3,  0,  3,   0,    { { 0x00, 0x3B, 0x3D, 0x3F }, 0x00 } },
    { 2,   true,    640,  200,   1,         80,     25,  0,      1,  0,  1,   0,    { { 0x00, 0x3F, 0x00, 0x00 }, 0x00 } },
} };
// clang-format on

// The display's video mode for a screen mode: the odd number of a pair
// when the colour switch is set; the text mode follows the width in force
// and is 7 on a monochrome display.
std::uint8_t display_mode_of(
    std::uint8_t mode, bool colour_switch, std::uint8_t text_columns, bool monochrome);
// The highest page of a mode with its text width (the text mode has more
// pages at 40 columns).
std::uint8_t highest_page_of(const ModeParameters& params, std::uint8_t text_columns);

struct TextCursor {
    std::uint8_t row { 1 }; // from 1
    std::uint8_t column { 1 }; // from 1; text_columns + 1 when the row is full
    std::uint8_t cursor_visible { 0 };
    std::uint8_t cursor_start_line { 0 };
    std::uint8_t cursor_stop_line { 0 };
};

struct Viewport {
    std::int16_t left { 0 };
    std::int16_t top { 0 };
    std::int16_t right { 0 };
    std::int16_t bottom { 0 };
    std::int16_t origin_x { 0 };
    std::int16_t origin_y { 0 };
};

// Invariant while active: x_min < x_max and y_min < y_max.
struct WorldWindow {
    bool active { false };
    bool y_down { false };
    double x_min { 0 };
    double x_max { 0 };
    double y_min { 0 };
    double y_max { 0 };
    double scale_x { 0 };
    double scale_y { 0 };
    double inverse_scale_x { 0 };
    double inverse_scale_y { 0 };
    // What every plotted point maps by, loaded once from the values above
    // (a load is exact, and none of them is a NaN): the x minimum, the y
    // edge the ordinates grow from, and the scales.
    runtime::WorkingReal mapping_x_min {};
    runtime::WorkingReal mapping_y_edge {};
    runtime::WorkingReal mapping_scale_x {};
    runtime::WorkingReal mapping_scale_y {};
};

struct PixelPoint {
    std::int16_t x { 0 };
    std::int16_t y { 0 };

    friend constexpr bool operator==(PixelPoint, PixelPoint) = default;
};

struct WorldPoint {
    float x { 0 };
    float y { 0 };

    friend constexpr bool operator==(WorldPoint, WorldPoint) = default;
};

// The one display state of the process. Its frame buffer is the display's
// video memory, which the console output writes into too.
struct ScreenState {
    std::uint8_t mode { 0 };
    std::uint8_t display_mode { 3 };
    bool colour_switch { true };
    std::uint8_t active_page { 0 };
    std::uint8_t visual_page { 0 };
    ModeParameters params { mode_parameters_table[0] };
    platform::Display* shown { &platform::display() };
    platform::FrameBuffer* frame_buffer { &shown->frame_buffer };
    TextCursor text_cursor {};
    std::uint8_t text_columns { 80 };
    std::uint8_t text_rows { 25 };
    std::uint8_t text_window_top { 1 };
    std::uint8_t text_window_bottom { 24 };
    Viewport viewport {};
    WorldWindow world_window {};
    PixelPoint last_point {};
    WorldPoint last_world_point {};
    bool taken_over { false };
    bool mode_set_pending { false };
    bool scroll_pending { false };
};

ScreenState& screen_state();

} // namespace vordel::screen
