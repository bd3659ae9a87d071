/*
 * Checks the sixel pictures at two levels. Small images go through the encoder and must match byte
 * for byte; then a whole display goes through the writer, and the size announced in its output is
 * compared with the cells it covers and with the terminal's limit.
 */
#include "platform/display.h"
#include "platform/terminal/sixel_picture.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vordel::platform {
namespace {

constexpr Rgb black { 0, 0, 0 };
constexpr Rgb white { 255, 255, 255 };
constexpr Rgb cyan { 85, 255, 255 };

TEST(SixelPicture, EachPixelIsRepeatedOverItsShareInTheImagesOwnColoursAtTheExactSize)
{
    // A sixel character is 63 plus a bit for each of its six rows, the top row lowest. In the last
    // case five rows are shared by two pixels: the upper takes rows 0 to 2, 63 + 7 = 'F', and the
    // lower rows 3 and 4, 63 + 24 = 'W'.
    struct Case {
        const char* what;
        RgbImage image;
        int width;
        int height;
        std::string_view sixels;
    } const cases[] = {
        { "two pixels over 4 x 7: a last band of one row", { 2, 1, { black, white } }, 4, 7,
            "\x1bP0;1;0q\"1;1;4;7#0;2;0;0;0#1;2;100;100;100#0~~$#1??~~-#0@@$#1??@@\x1b\\" },
        { "a run of four or more is counted", { 1, 1, { cyan } }, 9, 6,
            "\x1bP0;1;0q\"1;1;9;6#0;2;33;100;100#0!9~\x1b\\" },
        { "rows shared out: the upper pixel over three rows of five", { 1, 2, { white, black } }, 1, 5,
            "\x1bP0;1;0q\"1;1;1;5#0;2;100;100;100#1;2;0;0;0#0F$#1W\x1b\\" },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        EXPECT_EQ(sixel_picture(one.image, one.width, one.height), one.sixels);
    }
}

} // namespace
} // namespace vordel::platform

namespace vordel::platform {
namespace {

// xterm draws nothing of a sixel image larger than its limit: the picture is
// kept within the limit the terminal told, 1000 x 1000 pixels where none.
TEST(SixelPicture, TheImageKeepsWithinTheTerminalsLimitAndItsCellsExactSize)
{
    struct Case {
        TerminalSize size;
        PixelLimit limit;
    } const cases[] = {
        { { 200, 75, 1200, 975 }, unanswered_sixel_limit }, // a VT340 of 6 x 13 cells
        { { 160, 50, 1600, 1000 }, unanswered_sixel_limit },
        { { 160, 50, 1600, 1000 }, { 640, 480 } },
        { { 100, 30, 800, 600 }, { 2000, 2000 } },
    };
    Display display;
    display.display_mode = 4;
    display.frame_buffer.reset(320, 200);
    for (const Case& one : cases) {
        SCOPED_TRACE(std::to_string(one.size.columns) + " x " + std::to_string(one.size.rows) + " within "
            + std::to_string(one.limit.width_px) + " x " + std::to_string(one.limit.height_px));
        const std::unique_ptr<PictureWriter> writer
            = make_sixel_writer(WriterSetup { .sixel_limit = one.limit });
        const PictureRows drawn = writer->draw(display, one.size);
        ASSERT_EQ(drawn.rows.size(), 1U);
        int width = 0;
        int height = 0;
        // The size is read back from the image's own header. Both numbers must be found, or the
        // comparisons below would run on the zeros set above.
        ASSERT_EQ(std::sscanf(drawn.rows.front().c_str(), "\x1bP0;1;0q\"1;1;%d;%d", &width, &height), 2);
        const int cell_width = one.size.width_px / one.size.columns;
        const int cell_height = one.size.height_px / one.size.rows;
        // Equality, not just a bound, so the image ends on a cell's edge: 166 columns of 6 pixels
        // must be announced as 996, not as the 1000 allowed.
        EXPECT_EQ(width, drawn.area.columns * cell_width);
        EXPECT_EQ(height, drawn.area.rows * cell_height);
        EXPECT_LE(width, one.limit.width_px);
        EXPECT_LE(height, one.limit.height_px);
    }
}

} // namespace
} // namespace vordel::platform
