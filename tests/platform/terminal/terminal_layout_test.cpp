/*
 * Checks where the picture and the text screen are placed on a terminal, in cells counted from 1.
 * A reported size is first cut down to what can be believed, a cell's pixels follow from that
 * size, and the picture's area follows from both. The tables pin exact results for each step, and
 * the last test runs the steps in that order over extreme sizes to check that the bounds hold.
 */
#include "platform/terminal/terminal_layout.h"

#include <gtest/gtest.h>
#include <string>

namespace vordel::platform {
namespace {

constexpr TerminalPicture symbols = TerminalPicture::symbols_truecolor;
constexpr TerminalPicture kitty = TerminalPicture::kitty;
constexpr TerminalPicture sixel = TerminalPicture::sixel;

// Besides labelling traces, this text is what the test of believed sizes compares, so it has to
// keep all four fields: one left out would no longer be checked there.
std::string describe(TerminalSize size)
{
    return std::to_string(size.columns) + "x" + std::to_string(size.rows) + " ("
        + std::to_string(size.width_px) + "x" + std::to_string(size.height_px) + " px)";
}

TEST(TerminalLayout, ThePictureIsTheLargestCentredFourByThreeArea)
{
    // The first case traced: with no pixels told, cells count as 10 x 20, so 40 rows are 800
    // pixels high. Four by three makes that 1067 wide, or 107 columns. Of the 13 columns left
    // over, 6 go to the left, so the picture starts at column 7.
    struct Case {
        TerminalSize size;
        TerminalPicture picture;
        CellArea expected;
    } const cases[] = {
        // Cells twice as high as wide unless the terminal tells its pixels.
        { { 120, 40, 0, 0 }, symbols, { 1, 7, 107, 40 } },
        { { 80, 24, 0, 0 }, symbols, { 1, 9, 64, 24 } },
        { { 200, 30, 0, 0 }, symbols, { 1, 61, 80, 30 } },
        { { 100, 60, 0, 0 }, symbols, { 12, 1, 100, 38 } },
        // 8 x 20 pixel cells: 10 of them make 8 in height. Pixels keep off
        // the last row.
        { { 120, 40, 960, 800 }, symbols, { 3, 1, 120, 36 } },
        { { 120, 40, 960, 800 }, kitty, { 2, 1, 120, 36 } },
        { { 120, 40, 960, 800 }, sixel, { 2, 1, 120, 36 } },
        { { 200, 50, 1600, 800 }, kitty, { 1, 35, 131, 49 } },
        // Square cells.
        { { 100, 50, 1000, 500 }, symbols, { 1, 17, 67, 50 } },
        { { 1, 1, 0, 0 }, kitty, { 1, 1, 1, 1 } },
        // 16 x 20 pixel cells on a terminal wider than two 8K displays: an
        // image the terminal scales fills it, sixels of the picture's own
        // pixels stay within 4096 x 3072 of them, centred.
        { { 1000, 500, 16000, 10000 }, kitty, { 1, 85, 832, 499 } },
        { { 1000, 500, 16000, 10000 }, sixel, { 174, 373, 255, 153 } },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(describe(one.size) + ", picture " + std::to_string(static_cast<int>(one.picture)));
        const CellArea area = picture_area(one.size, one.picture);
        EXPECT_EQ(area.top, one.expected.top);
        EXPECT_EQ(area.left, one.expected.left);
        EXPECT_EQ(area.columns, one.expected.columns);
        EXPECT_EQ(area.rows, one.expected.rows);
    }
}

TEST(TerminalLayout, SixelsKeepToTheWholeCellsWithinTheTerminalsLimit)
{
    // The first case traced: 1000 / 6 gives 166 whole columns, 996 pixels. Three quarters of that
    // is 747, which holds 57 whole rows of 13. The area is centred in the 74 rows above the last
    // one: 17 rows are left over, 8 go above, so top is 9.
    struct Case {
        const char* name;
        TerminalSize size;
        PixelLimit limit;
        CellArea expected;
    } const cases[] = {
        // xterm as a VT340 at 200 x 75 cells of 6 x 13 pixels: 1200 x 975
        // on a terminal that draws at most 1000 x 1000.
        { "cut by the limit", { 200, 75, 1200, 975 }, unanswered_sixel_limit, { 9, 18, 166, 57 } },
        { "a limit of its height", { 200, 75, 1200, 975 }, { 2000, 500 }, { 19, 46, 110, 38 } },
        { "within the limit", { 120, 40, 960, 800 }, unanswered_sixel_limit, { 2, 1, 120, 36 } },
        { "a limit larger than any picture", { 1000, 500, 16000, 10000 }, { 20000, 20000 },
            { 174, 373, 255, 153 } },
        { "a limit below one cell", { 80, 24, 800, 480 }, { 4, 4 }, { 12, 40, 1, 1 } },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const CellArea area = picture_area(one.size, sixel, one.limit);
        EXPECT_EQ(area, one.expected);
        const CellPixels cell = cell_pixels(one.size);
        // A picture never shrinks below one cell, so with a limit of 4 x 4 pixels the single 10 x
        // 20 cell exceeds it. The limit can only be checked on larger areas.
        if (area.columns > 1) {
            EXPECT_LE(area.columns * cell.width, one.limit.width_px);
            EXPECT_LE(area.rows * cell.height, one.limit.height_px);
        }
    }
}

TEST(TerminalLayout, TheTextScreenIsCentredAndCutToTheTerminal)
{
    // An odd cell left over goes to the right or below: 40 rows less 25 leave 15, of which 7 are
    // above, so top is 8. Where the text does not fit, the area starts at 1 and loses its far
    // columns or rows.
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
    // Width and height are believed together or not at all: 640 pixels over 80 columns would make
    // a cell 8 wide, but with no height told the result is 10 x 20.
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

TEST(TerminalLayout, ATerminalsSizeIsBelievedAsFarAsAScreenCanBe)
{
    // A cell may be up to 64 x 128 pixels, as 6400 / 100 and 6400 / 50 show; one dimension beyond
    // that drops both. When columns are cut, the pixels are cut with them: 8000 over 2000 columns
    // is 4 a cell, so 1000 columns keep 4000.
    struct Case {
        TerminalSize reported;
        TerminalSize believed;
    } const cases[] = {
        { { 120, 40, 960, 800 }, { 120, 40, 960, 800 } },
        { { 80, 24, 0, 0 }, { 80, 24, 0, 0 } },
        { { 1000, 1000, 16384, 16384 }, { 1000, 1000, 16384, 16384 } },
        // Cells of the largest size a terminal draws text in, and beyond it.
        { { 100, 50, 6400, 6400 }, { 100, 50, 6400, 6400 } },
        { { 100, 50, 6500, 6400 }, { 100, 50, 0, 0 } },
        { { 100, 50, 6400, 6450 }, { 100, 50, 0, 0 } },
        { { 10, 5, 6400, 3200 }, { 10, 5, 0, 0 } },
        // Less than a pixel a cell, or pixels of one dimension only.
        { { 80, 24, 40, 24 }, { 80, 24, 0, 0 } },
        { { 80, 24, 640, 0 }, { 80, 24, 0, 0 } },
        // Cells cut to the most there can be keep their pixel size.
        { { 2000, 500, 8000, 4000 }, { 1000, 500, 4000, 4000 } },
        { { 1001, 1200, 16016, 14400 }, { 1000, 1000, 16000, 12000 } },
        // The largest a terminal can report.
        { { 65535, 65535, 65535, 65535 }, { 1000, 1000, 0, 0 } },
        { { 65535, 65535, 0, 0 }, { 1000, 1000, 0, 0 } },
        { { 80, 24, 65535, 65535 }, { 80, 24, 0, 0 } },
        { { 65535, 65535, 16384, 16384 }, { 1000, 1000, 0, 0 } },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(describe(one.reported));
        const TerminalSize believed = believable_size(one.reported);
        EXPECT_EQ(describe(believed), describe(one.believed));
        // What is believed is believed again as it is.
        EXPECT_EQ(describe(believable_size(believed)), describe(believed));
    }
}

TEST(TerminalLayout, AnyTerminalGivesAPictureOfBoundedSizeWithinIt)
{
    // The values lie on and just beside the limits of 1000 cells and 16384 pixels, with the
    // smallest and largest a 16-bit field can hold. Taken in all four fields they make 10,000
    // sizes, each tried with three kinds of picture.
    const std::uint16_t extremes[] = { 1, 2, 7, 999, 1000, 1001, 16383, 16384, 16385, 65535 };
    const TerminalPicture pictures[] = { symbols, kitty, sixel };
    for (const std::uint16_t columns : extremes) {
        for (const std::uint16_t rows : extremes) {
            for (const std::uint16_t width_px : extremes) {
                for (const std::uint16_t height_px : extremes) {
                    // The bounds below are promised for a believed size, so the raw one is passed
                    // through here first, and the area is compared with the believed rows and
                    // columns.
                    const TerminalSize size = believable_size({ columns, rows, width_px, height_px });
                    const CellPixels cell = cell_pixels(size);
                    for (const TerminalPicture picture : pictures) {
                        const CellArea area = picture_area(size, picture);
                        SCOPED_TRACE(describe({ columns, rows, width_px, height_px }) + ", picture "
                            + std::to_string(static_cast<int>(picture)));
                        // These are assertions that end the test at the first failure, since one
                        // broken bound could otherwise be reported thousands of times.
                        ASSERT_GE(area.top, 1);
                        ASSERT_GE(area.left, 1);
                        ASSERT_LE(area.top + area.rows - 1, size.rows);
                        ASSERT_LE(area.left + area.columns - 1, size.columns);
                        ASSERT_LE(area.columns, most_terminal_columns);
                        ASSERT_LE(area.rows, most_terminal_rows);
                        ASSERT_LE(cell.width, largest_cell.width);
                        ASSERT_LE(cell.height, largest_cell.height);
                        // Only sixels are bounded in pixels. A kitty picture may be larger, such
                        // as 832 columns of 16 pixels, 13312 wide, in the table of the first test.
                        if (picture == sixel) {
                            ASSERT_LE(area.columns * cell.width, largest_pixel_picture_width_px);
                            ASSERT_LE(area.rows * cell.height, largest_pixel_picture_height_px);
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace vordel::platform
