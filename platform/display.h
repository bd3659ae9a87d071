#pragma once

#include "platform/frame_buffer.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vordel::platform {

class DisplayDevice;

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

// What display_query reports.
struct DisplayInfo;
// A monochrome text display: no colour graphics.
DisplayInfo monochrome_display();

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

struct TextCell {
    std::uint8_t code { ' ' };
    std::uint8_t attribute { default_text_attribute };

    friend constexpr bool operator==(TextCell, TextCell) = default;
};

// The 16 text attributes' colours and the graphics palettes are given as the
// enhanced display's 6-bit values (secondary RGB in bits 5-3, primary in 2-0).
struct Palette {
    std::array<std::uint8_t, 4> colours { 0x00, 0x3B, 0x3D, 0x3F };
    std::uint8_t border { 0x00 };

    friend constexpr bool operator==(const Palette&, const Palette&) = default;
};

// The display adapter as the services drive it: its mode, its video memory
// and its cursor. This is the screen the user sees; every host only shows
// this one record, so what the graphics services draw and what the console
// output writes over it (an error report) land in the same memory, as on
// the PC.
struct Display {
    std::uint8_t display_mode { 3 };
    bool colour_graphics { true };
    FrameBuffer frame_buffer; // graphics modes
    std::uint8_t text_columns { 80 }; // of the text grid, as the display has it
    std::uint8_t text_rows { 25 };
    std::vector<TextCell> text_cells = std::vector<TextCell>(80 * 25); // text modes
    Palette palette {};
    std::uint8_t cursor_row { 1 }; // from 1
    std::uint8_t cursor_column { 1 };
    std::uint8_t page { 0 };
    CursorShape cursor_shape {};
    bool changed { false }; // something changed since the device last showed it
    std::uint16_t presents_since_refresh { 0 };
    DisplayDevice* device { nullptr }; // what shows this record, handed over by install_host

    const DisplayModeInfo& info() const { return display_modes[display_mode]; }
    TextCell& cell(int row, int column) // from 1
    {
        return text_cells[static_cast<std::size_t>(row - 1) * text_columns
            + static_cast<std::size_t>(column - 1)];
    }
    const TextCell& cell(int row, int column) const
    {
        return text_cells[static_cast<std::size_t>(row - 1) * text_columns
            + static_cast<std::size_t>(column - 1)];
    }
};

// The one display of the process, shaped by install_host after what its
// device finds.
Display& display();
// A fresh display record as a device finds it, shown by that device.
void display_attach(DisplayDevice& device);

// The display layer's operations. Rows and columns count from 1.
DisplayInfo display_query();
void display_take_over();
void display_set_mode(std::uint8_t display_mode);
void display_set_palette(const Palette& palette);
// The video memory changed: the device shows it at its own pace, never a
// redraw per call.
void display_present();
// The device shows the video memory completely if it changed since it last did.
void display_complete();
void display_write_char(std::uint8_t code, std::uint8_t colour, int row, int column);
void display_scroll_up(int first_row, int last_row, int width_columns, std::uint8_t fill);
void display_set_cursor(int row, int column, std::uint8_t page, CursorShape shape);
// The report just shown on the screen, to be said again after the end where
// the screen goes with the display's give-back.
void display_keep_after_end(std::string_view report);

} // namespace vordel::platform
