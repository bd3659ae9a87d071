#pragma once

#include "platform/terminal/terminal_picture.h"

#include <cstdint>

namespace vordel::platform {

// A terminal's screen in character cells, and in pixels where it tells them.
struct TerminalSize {
    std::uint16_t columns { 80 };
    std::uint16_t rows { 24 };
    std::uint16_t width_px { 0 }; // 0: not told
    std::uint16_t height_px { 0 };

    friend constexpr bool operator==(TerminalSize, TerminalSize) = default;
};

// A rectangle of character cells; top and left count from 1.
struct CellArea {
    int top { 1 };
    int left { 1 };
    int columns { 0 };
    int rows { 0 };

    friend constexpr bool operator==(CellArea, CellArea) = default;
};

struct CellPixels {
    int width { 0 };
    int height { 0 };
};

// What a terminal reports of its size is believed only as far as a screen
// can be, so that the memory of its picture is bounded whatever it says:
// 1000 columns are cells of 7 pixels across an 8K display, and 1000 rows
// more than a screen is high in a font anyone reads; 16384 pixels are two
// 8K displays side by side; no terminal draws text in cells larger than
// 64 x 128 pixels. A picture on 1000 x 1000 cells takes about 350 MB.
inline constexpr std::uint16_t most_terminal_columns = 1000;
inline constexpr std::uint16_t most_terminal_rows = 1000;
inline constexpr std::uint16_t most_terminal_width_px = 16384;
inline constexpr std::uint16_t most_terminal_height_px = 16384;
inline constexpr CellPixels largest_cell { 64, 128 };

// A picture drawn with pixels of its own (sixels) is made at the size it
// shows, so it is at most this large, centred on a larger terminal: more
// than the 4:3 area of a 5K display (3840 x 2880), and each screen pixel
// already 12 pixels across. Chafa takes about 100 MB for it.
inline constexpr int largest_pixel_picture_width_px = 4096;
inline constexpr int largest_pixel_picture_height_px = 3072;

// The most pixels a terminal draws in one image of pixels of the picture's
// own; at most the largest picture drawn so.
struct PixelLimit {
    int width_px { largest_pixel_picture_width_px };
    int height_px { largest_pixel_picture_height_px };

    friend constexpr bool operator==(PixelLimit, PixelLimit) = default;
};

// A terminal that does not say how large a sixel image it draws gets one no
// larger than xterm draws unless told otherwise: it shows nothing at all
// of a larger one.
inline constexpr PixelLimit unanswered_sixel_limit { 1000, 1000 };

// The size a terminal reports, as far as it can be believed: its columns
// and rows cut to the most there can be, its pixel sizes kept only when
// they are within a screen's and make a cell of a possible size (they are
// then counted for the columns and rows kept), else not told.
TerminalSize believable_size(TerminalSize reported);

// The pixel size of one cell: as the terminal tells it, else the usual
// shape of twice as high as wide.
CellPixels cell_pixels(TerminalSize size);

// The largest area of the terminal with the 4:3 shape of the PC's screen,
// centred, for that form of picture. An image drawn with pixels keeps off
// the last row, so that the terminal never scrolls under it; sixels keep to
// the whole cells that fit within sixel_limit.
CellArea picture_area(TerminalSize size, TerminalPicture picture, PixelLimit sixel_limit = {});

// Where a text screen of so many columns and rows shows: centred, and cut
// at the right and bottom on a smaller terminal.
CellArea text_area(TerminalSize size, int columns, int rows);

} // namespace vordel::platform
