#pragma once

#include <array>
#include <cstdint>

namespace vordel::platform {

// The display adapter's video modes, by their PC video mode number.
struct DisplayModeInfo {
    bool graphics { false };
    std::uint8_t text_columns { 0 };
    std::uint8_t text_rows { 0 };
    std::uint16_t width_px { 0 }; // graphics modes only
    std::uint16_t height_px { 0 };
    std::uint8_t highest_colour { 0 };
};

inline constexpr std::uint8_t highest_display_mode = 7;

// clang-format off
inline constexpr std::array<DisplayModeInfo, highest_display_mode + 1> display_modes { {
    //  graphics  cols rows  width height colours-1
    { false,      40,  25,   0,    0,     15 }, // 0: 40 columns, colour burst off
    { false,      40,  25,   0,    0,     15 }, // 1: 40 columns
    { false,      80,  25,   0,    0,     15 }, // 2: 80 columns, colour burst off
    { false,      80,  25,   0,    0,     15 }, // 3: 80 columns
    { true,       40,  25,   320,  200,   3 },  // 4: 320 x 200, four colours
    { true,       40,  25,   320,  200,   3 },  // 5: the same with the colour switch set
    { true,       80,  25,   640,  200,   1 },  // 6: 640 x 200, two colours
    { false,      80,  25,   0,    0,     1 },  // 7: monochrome text
} };
// clang-format on

inline constexpr std::uint8_t glyph_size_px = 8;
inline constexpr std::uint8_t default_text_attribute = 0x07;

struct CursorShape {
    std::uint8_t start_line { 6 };
    std::uint8_t stop_line { 7 };

    friend constexpr bool operator==(CursorShape, CursorShape) = default;
};

// The display as a device finds it at start, and as display_query reports it.
struct DisplayInfo {
    std::uint8_t display_mode { 3 };
    std::uint8_t text_columns { 80 };
    std::uint8_t text_rows { 25 };
    std::uint8_t cursor_row { 1 }; // from 1
    std::uint8_t cursor_column { 1 };
    CursorShape cursor_shape {};
    std::uint8_t active_page { 0 };
    bool colour_graphics { true };
};

// A monochrome text display: no colour graphics.
constexpr DisplayInfo monochrome_display()
{
    return DisplayInfo { .display_mode = 7, .colour_graphics = false };
}

} // namespace vordel::platform
