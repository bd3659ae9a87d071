#pragma once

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

// The pixel size of one cell: as the terminal tells it, else the usual
// shape of twice as high as wide.
CellPixels cell_pixels(TerminalSize size);

// The largest area of the terminal with the 4:3 shape of the PC's screen,
// centred. An image drawn with pixels keeps off the last row, so that the
// terminal never scrolls under it.
CellArea picture_area(TerminalSize size, bool keep_last_row_free);

// Where a text screen of so many columns and rows shows: centred, and cut
// at the right and bottom on a smaller terminal.
CellArea text_area(TerminalSize size, int columns, int rows);

} // namespace vordel::platform
