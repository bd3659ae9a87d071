#include "platform/terminal/terminal_layout.h"

#include <algorithm>
#include <cmath>

namespace vordel::platform {

namespace {

// Without pixel sizes a cell is assumed twice as high as wide; these are
// also the sizes a pixel image is drawn at then.
constexpr CellPixels assumed_cell { 10, 20 };

constexpr double screen_width_per_height = 4.0 / 3.0;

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

CellArea picture_area(TerminalSize size, bool keep_last_row_free)
{
    const int available_rows = std::max(1, size.rows - (keep_last_row_free ? 1 : 0));
    const int available_columns = std::max<int>(1, size.columns);
    const CellPixels cell = cell_pixels(size);
    const double columns_per_row = screen_width_per_height * cell.height / cell.width;
    int rows = available_rows;
    auto columns = static_cast<int>(std::lround(rows * columns_per_row));
    if (columns > available_columns) {
        columns = available_columns;
        rows = static_cast<int>(std::lround(columns / columns_per_row));
    }
    return centred(
        size, available_rows, std::clamp(columns, 1, available_columns), std::clamp(rows, 1, available_rows));
}

CellArea text_area(TerminalSize size, int columns, int rows)
{
    const int available_rows = std::max<int>(1, size.rows);
    return centred(size, available_rows, std::min<int>(columns, std::max<int>(1, size.columns)),
        std::min(rows, available_rows));
}

} // namespace vordel::platform
