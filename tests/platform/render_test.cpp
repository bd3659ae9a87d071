/*
 * Draws text screens with render_rgb and checks single pixels of the image against the colours and
 * places the cells should have. text_display builds a blank screen for a mode, a test puts a few
 * cells into it, and the picture is sampled at the corners of those cells and just outside them.
 * Cells are addressed by row and column from 1, pixels by x and y from 0, so cell (r, c) starts at
 * pixel (8(c - 1), 8(r - 1)).
 */
#include "platform/render.h"

#include <gtest/gtest.h>
#include <string>

namespace vordel::platform {
namespace {

// A glyph with all its pixels lit shows just the foreground, as a space shows just the background.
constexpr std::uint8_t full_block = 219;
constexpr std::uint8_t left_half_block = 221;

// A text mode display of the given mode, blank in the default attribute.
VideoMemory text_display(std::uint8_t mode)
{
    VideoMemory display;
    display.display_mode = mode;
    display.text_columns = display_modes[mode].text_columns;
    display.text_rows = display_modes[mode].text_rows;
    // The cells are sized from the columns and rows set above, so those must come first; cell() is
    // used on the result only after this.
    display.text_cells.assign(std::size_t { display.text_columns } * display.text_rows, TextCell {});
    return display;
}

// The text attribute's colours as the colour display shows them: the low
// nibble the foreground, bits 4-6 the background; bit 7 (blinking) leaves
// the background among the eight dark colours.
TEST(RenderText, AttributesGiveTheColourDisplaysSixteenColours)
{
    // Two rows pin bit 7: 0xF8 has background 7 and not 15, 0x9F has background 1 and not 9, as
    // the bit is left out of the colour.
    struct Case {
        std::uint8_t attribute;
        Rgb foreground;
        Rgb background;
    } const cases[] = {
        { 0x07, { 170, 170, 170 }, { 0, 0, 0 } },
        { 0x01, { 0, 0, 170 }, { 0, 0, 0 } },
        { 0x02, { 0, 170, 0 }, { 0, 0, 0 } },
        { 0x03, { 0, 170, 170 }, { 0, 0, 0 } },
        { 0x04, { 170, 0, 0 }, { 0, 0, 0 } },
        { 0x05, { 170, 0, 170 }, { 0, 0, 0 } },
        { 0x06, { 170, 85, 0 }, { 0, 0, 0 } }, // brown, not dark yellow
        { 0x08, { 85, 85, 85 }, { 0, 0, 0 } },
        { 0x09, { 85, 85, 255 }, { 0, 0, 0 } },
        { 0x0A, { 85, 255, 85 }, { 0, 0, 0 } },
        { 0x0B, { 85, 255, 255 }, { 0, 0, 0 } },
        { 0x0C, { 255, 85, 85 }, { 0, 0, 0 } },
        { 0x0D, { 255, 85, 255 }, { 0, 0, 0 } },
        { 0x0E, { 255, 255, 85 }, { 0, 0, 0 } },
        { 0x0F, { 255, 255, 255 }, { 0, 0, 0 } },
        { 0x1E, { 255, 255, 85 }, { 0, 0, 170 } },
        { 0x60, { 0, 0, 0 }, { 170, 85, 0 } },
        { 0x70, { 0, 0, 0 }, { 170, 170, 170 } },
        { 0xF8, { 85, 85, 85 }, { 170, 170, 170 } },
        { 0x9F, { 255, 255, 255 }, { 0, 0, 170 } },
    };
    for (const Case& c : cases) {
        // The cast to int makes the stream print a number; a std::uint8_t would be printed as a
        // character.
        SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int { c.attribute });
        VideoMemory display = text_display(3);
        display.cell(1, 1) = TextCell { full_block, c.attribute };
        display.cell(1, 2) = TextCell { ' ', c.attribute };
        const RgbImage image = render_rgb(display);
        EXPECT_EQ(image.at(0, 0), c.foreground);
        EXPECT_EQ(image.at(7, 7), c.foreground);
        EXPECT_EQ(image.at(8, 0), c.background);
        EXPECT_EQ(image.at(15, 7), c.background);
    }
}

TEST(RenderText, CellsAreEightByEightGlyphsInTheirPlaces)
{
    struct Case {
        std::uint8_t mode;
        // Eight pixels for each column: 320 is 40 columns, 640 is 80. The height is 25 rows of 8,
        // which is 200 in all four modes.
        std::uint16_t width_px;
    } const cases[] = { { 0, 320 }, { 1, 320 }, { 2, 640 }, { 3, 640 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int { c.mode });
        VideoMemory display = text_display(c.mode);
        // Row 25, column 2: the left half lit in white on red.
        display.cell(25, 2) = TextCell { left_half_block, 0x4F };
        const RgbImage image = render_rgb(display);
        ASSERT_EQ(image.width_px, c.width_px);
        ASSERT_EQ(image.height_px, 200);
        constexpr Rgb white { 255, 255, 255 };
        constexpr Rgb red { 170, 0, 0 };
        constexpr Rgb black { 0, 0, 0 };
        // Column 2 covers x 8 to 15 and row 25 covers y 192 to 199. The lit half is x 8 to 11, so
        // 11 and 12 lie on either side of the edge inside the glyph.
        EXPECT_EQ(image.at(8, 192), white);
        EXPECT_EQ(image.at(11, 199), white);
        EXPECT_EQ(image.at(12, 192), red);
        EXPECT_EQ(image.at(15, 199), red);
        EXPECT_EQ(image.at(7, 192), black) << "column 1 is blank";
        EXPECT_EQ(image.at(16, 199), black) << "column 3 is blank";
        EXPECT_EQ(image.at(8, 191), black) << "row 24 is blank";
    }
}

} // namespace
} // namespace vordel::platform
