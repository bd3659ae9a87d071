/*
 * Works out how much of a terminal's reported size to believe and which of its cells a picture or
 * a text screen takes. A report passes through believable_size first; cell_pixels then derives the
 * shape of one cell, which picture_area needs to keep the picture's proportions. Both area
 * functions finish in centred.
 */
#include "platform/terminal/terminal_layout.h"

#include "platform/terminal/picture_forms.h"

#include <algorithm>
#include <cmath>

namespace vordel::platform {

namespace {

// Without pixel sizes a cell is assumed twice as high as wide; these are
// also the sizes a pixel image is drawn at then.
constexpr CellPixels assumed_cell { 10, 20 };

constexpr double screen_width_per_height = 4.0 / 3.0;

// Halves the space left over, rounding down, so an odd cell goes to the right or bottom. A picture
// 64 columns wide on 80 starts at column 9.
CellArea centred(TerminalSize size, int available_rows, int columns, int rows)
{
    return CellArea {
        .top = 1 + (available_rows - rows) / 2,
        .left = 1 + (size.columns - columns) / 2,
        .columns = columns,
        .rows = rows,
    };
}

} // namespace

TerminalSize believable_size(TerminalSize reported)
{
    TerminalSize believed {
        .columns = std::min(reported.columns, most_terminal_columns),
        .rows = std::min(reported.rows, most_terminal_rows),
        .width_px = 0,
        .height_px = 0,
    };
    // The zero test must come before the divisions below.
    if (reported.columns == 0 || reported.rows == 0 || reported.width_px > most_terminal_width_px
        || reported.height_px > most_terminal_height_px) {
        return believed;
    }
    const int cell_width = reported.width_px / reported.columns;
    const int cell_height = reported.height_px / reported.rows;
    // A cell of 0 means pixels not told, or fewer pixels than cells.
    if (cell_width == 0 || cell_height == 0 || cell_width > largest_cell.width
        || cell_height > largest_cell.height) {
        return believed;
    }
    // Cells cut off take their pixels with them.
    believed.width_px = believed.columns == reported.columns
        ? reported.width_px
        : static_cast<std::uint16_t>(cell_width * believed.columns);
    // With 1200 columns over 9600 pixels a cell is 8 wide, and the 1000 columns kept get 8000. The
    // casts lose nothing: a product is never more than the reported pixels, already held to 16384.
    believed.height_px = believed.rows == reported.rows
        ? reported.height_px
        : static_cast<std::uint16_t>(cell_height * believed.rows);
    return believed;
}

// Both sides of the result are at least 1, so picture_area can divide by them.
CellPixels cell_pixels(TerminalSize size)
{
    if (size.width_px == 0 || size.height_px == 0 || size.columns == 0 || size.rows == 0) {
        return assumed_cell;
    }
    const int width = size.width_px / size.columns;
    const int height = size.height_px / size.rows;
    if (width == 0 || height == 0) {
        return assumed_cell;
    }
    return CellPixels { width, height };
}

CellArea picture_area(TerminalSize size, TerminalPicture picture, PixelLimit sixel_limit)
{
    const int available_rows = std::max(1, size.rows - (draws_pixels(picture) ? 1 : 0));
    const int available_columns = std::max<int>(1, size.columns);
    const CellPixels cell = cell_pixels(size);
    int most_rows = available_rows;
    int most_columns = available_columns;
    if (picture == TerminalPicture::sixel) {
        // Under a limit of 1000 x 1000 pixels, cells of 10 x 20 allow 100 columns and 50 rows.
        const int height_px = std::min(largest_pixel_picture_height_px, sixel_limit.height_px);
        const int width_px = std::min(largest_pixel_picture_width_px, sixel_limit.width_px);
        most_rows = std::min(most_rows, std::max(1, height_px / cell.height));
        most_columns = std::min(most_columns, std::max(1, width_px / cell.width));
    }
    const double columns_per_row = screen_width_per_height * cell.height / cell.width;
    int rows = most_rows;
    auto columns = static_cast<int>(std::lround(rows * columns_per_row));
    // Height is tried first. With 10 x 20 cells, 24 rows want 64 columns; on a terminal 40 wide
    // the width decides instead, and 15 rows remain.
    if (columns > most_columns) {
        columns = most_columns;
        rows = static_cast<int>(std::lround(columns / columns_per_row));
    }
    // Rounding can reach 0, as for the rows of a terminal one column wide, so at least one cell is
    // kept.
    return centred(
        size, available_rows, std::clamp(columns, 1, most_columns), std::clamp(rows, 1, most_rows));
}

CellArea text_area(TerminalSize size, int columns, int rows)
{
    // No row is held back here: 80 x 25 text on 80 x 24 cells loses just its last row.
    const int available_rows = std::max<int>(1, size.rows);
    return centred(size, available_rows, std::min<int>(columns, std::max<int>(1, size.columns)),
        std::min(rows, available_rows));
}

} // namespace vordel::platform
