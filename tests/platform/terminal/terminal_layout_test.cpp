#include "platform/terminal/terminal_layout.h"

#include <gtest/gtest.h>
#include <string>

namespace vordel::platform {
namespace {

std::string describe(TerminalSize size)
{
    return std::to_string(size.columns) + "x" + std::to_string(size.rows) + " ("
        + std::to_string(size.width_px) + "x" + std::to_string(size.height_px) + " px)";
}

TEST(TerminalLayout, ThePictureIsTheLargestCentredFourByThreeArea)
{
    struct Case {
        TerminalSize size;
        bool keep_last_row_free;
        CellArea expected;
    } const cases[] = {
        // Cells twice as high as wide unless the terminal tells its pixels.
        { { 120, 40, 0, 0 }, false, { 1, 7, 107, 40 } },
        { { 80, 24, 0, 0 }, false, { 1, 9, 64, 24 } },
        { { 200, 30, 0, 0 }, false, { 1, 61, 80, 30 } },
        { { 100, 60, 0, 0 }, false, { 12, 1, 100, 38 } },
        // 8 x 20 pixel cells: 10 of them make 8 in height.
        { { 120, 40, 960, 800 }, false, { 3, 1, 120, 36 } },
        { { 120, 40, 960, 800 }, true, { 2, 1, 120, 36 } },
        { { 200, 50, 1600, 800 }, true, { 1, 35, 131, 49 } },
        // Square cells.
        { { 100, 50, 1000, 500 }, false, { 1, 17, 67, 50 } },
        { { 1, 1, 0, 0 }, true, { 1, 1, 1, 1 } },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(describe(one.size) + (one.keep_last_row_free ? ", last row free" : ""));
        const CellArea area = picture_area(one.size, one.keep_last_row_free);
        EXPECT_EQ(area.top, one.expected.top);
        EXPECT_EQ(area.left, one.expected.left);
        EXPECT_EQ(area.columns, one.expected.columns);
        EXPECT_EQ(area.rows, one.expected.rows);
    }
}

TEST(TerminalLayout, TheTextScreenIsCentredAndCutToTheTerminal)
{
    struct Case {
        TerminalSize size;
        int columns;
        int rows;
        CellArea expected;
    } const cases[] = {
        { { 120, 40, 0, 0 }, 80, 25, { 8, 21, 80, 25 } },
        { { 80, 25, 0, 0 }, 80, 25, { 1, 1, 80, 25 } },
        { { 80, 24, 0, 0 }, 80, 25, { 1, 1, 80, 24 } },
        { { 60, 20, 0, 0 }, 80, 25, { 1, 1, 60, 20 } },
        { { 81, 26, 0, 0 }, 40, 25, { 1, 21, 40, 25 } },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(describe(one.size));
        const CellArea area = text_area(one.size, one.columns, one.rows);
        EXPECT_EQ(area, one.expected);
    }
}

TEST(TerminalLayout, ACellsPixelsComeFromTheTerminalElseTwiceAsHighAsWide)
{
    struct Case {
        TerminalSize size;
        int width;
        int height;
    } const cases[] = {
        { { 120, 40, 960, 800 }, 8, 20 }, { { 80, 24, 0, 0 }, 10, 20 }, { { 80, 24, 640, 0 }, 10, 20 },
        { { 80, 24, 40, 24 }, 10, 20 }, // less than a pixel a cell: not believed
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(describe(one.size));
        const CellPixels cell = cell_pixels(one.size);
        EXPECT_EQ(cell.width, one.width);
        EXPECT_EQ(cell.height, one.height);
    }
}

} // namespace
} // namespace vordel::platform
