/*
 * Draws characters and loose points into a graphics frame buffer and checks how lift_text parts
 * them into letters, which have a cell and two colours, and a picture of what was not lifted.
 * Letters are judged by their place in a grid whose columns and rows the test passes in, the
 * picture by its pixels. Where nothing may be lifted, the picture must equal render_rgb of the
 * same display.
 */
#include "graphics_glyphs.h"
#include "platform/terminal/lifted_text.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace vordel::platform {
namespace {

using testing::draw_text;
using testing::graphics_display;

constexpr Rgb black { 0, 0, 0 };
constexpr Rgb white { 255, 255, 255 };
constexpr Rgb light_cyan { 85, 255, 255 };

// The lettered cells of each picture row, as text from the first cell.
std::map<int, std::u32string> rows_of(const LiftedText& lifted)
{
    // Gaps are filled with '_', so comparing two maps checks the columns as well as the order. A
    // space in an expected row must therefore come from a lifted cell.
    std::map<int, std::u32string> rows;
    for (const LetteredCell& letter : lifted.letters) {
        std::u32string& row = rows[letter.y];
        if (row.size() <= static_cast<std::size_t>(letter.x)) {
            row.resize(static_cast<std::size_t>(letter.x) + 1, U'_');
        }
        row[static_cast<std::size_t>(letter.x)] = letter.character;
    }
    return rows;
}

// Pixel rows run from top up to but not including bottom: text row 23 is 176 to 184, from (23 - 1)
// * 8.
bool lit_between(const RgbImage& picture, int top, int bottom)
{
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width_px; ++x) {
            if (picture.at(x, y) != black) {
                return true;
            }
        }
    }
    return false;
}

TEST(TerminalLiftedText, TheTextsOfARowKeepTogetherWhereTheRowsTextStarts)
{
    Display display = graphics_display();
    draw_text(display, 1, 1, "lOOK FOR 113355", 3);
    draw_text(display, 23, 1, "PRESS ANY KEY", 3);
    draw_text(display, 23, 21, "OK", 1);
    display.frame_buffer.set(100, 100, 3); // a point of the picture

    const LiftedText lifted = lift_text(display, 107, 40);

    // Row 1 through picture row 0, row 23 through picture row 36; column 21
    // starts at picture column 160 * 107 / 320.
    const std::map<int, std::u32string> expected {
        { 0, U"lOOK FOR 113355" },
        { 36, U"PRESS ANY KEY" + std::u32string(53 - 13, U'_') + U"OK" },
    };
    EXPECT_EQ(rows_of(lifted), expected);
    for (const LetteredCell& letter : lifted.letters) {
        // OK was drawn in colour 1 and the rest in colour 3, so the cell column tells which colour
        // to expect.
        EXPECT_EQ(letter.foreground, letter.x >= 53 ? light_cyan : white);
        EXPECT_EQ(letter.background, black);
    }
    EXPECT_FALSE(lit_between(lifted.picture, 0, 8));
    EXPECT_FALSE(lit_between(lifted.picture, 176, 184));
    EXPECT_EQ(lifted.picture.at(100, 100), white);
}

TEST(TerminalLiftedText, CellsThatAreNoCharacterStayInThePicture)
{
    Display display = graphics_display();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            display.frame_buffer.set(8 + x, y, 3); // solid
        }
    }
    // The cell of this letter spans pixels 24 to 31, so the point at 31, 7 falls in its corner and
    // gives the cell a third colour.
    draw_text(display, 1, 4, "A", 3);
    display.frame_buffer.set(24 + 7, 7, 2); // a stray pixel in another colour
    draw_text(display, 1, 6, "B", 3);
    display.frame_buffer.set(40 + 7, 7, 3); // a stray pixel in its colour

    const LiftedText lifted = lift_text(display, 107, 40);
    EXPECT_TRUE(lifted.letters.empty());
    EXPECT_EQ(lifted.picture.pixels, render_rgb(display).pixels);
}

TEST(TerminalLiftedText, ACharacterTheTerminalCannotShowStaysInThePicture)
{
    Display display = graphics_display();
    // An octal escape ends after three digits; a hexadecimal one would take the B as a further
    // digit.
    draw_text(display, 3, 5, "A\260B", 3); // the light shade, 0xB0, between two letters

    const auto characters = [](const LiftedText& lifted) {
        std::u32string all;
        for (const LetteredCell& letter : lifted.letters) {
            all += letter.character;
        }
        return all;
    };
    EXPECT_EQ(characters(lift_text(display, 107, 40, ShownCharacters::all)), U"A\u2591B");
    const LiftedText ascii = lift_text(display, 107, 40, ShownCharacters::ascii);
    // The cell of the shade still yields a letter, a space, while its points stay in the picture.
    EXPECT_EQ(characters(ascii), U"A B");
    const RgbImage whole = render_rgb(display);
    for (int y = 2 * 8; y < 3 * 8; ++y) {
        for (int x = 5 * 8; x < 6 * 8; ++x) {
            ASSERT_EQ(ascii.picture.at(x, y), whole.at(x, y)) << x << ", " << y;
        }
    }
}

TEST(TerminalLiftedText, ASlightCharacterAloneStaysInThePictureAsItsPoints)
{
    Display display = graphics_display();
    display.frame_buffer.set(8 * 10 + 3, 8 * 5 + 4, 3); // a single point: the middle dot's pattern
    draw_text(display, 8, 20, ".", 3);
    draw_text(display, 12, 20, "A", 3); // alone, but clearly a letter
    // The full stop is lifted here because it stands beside a letter; the same character alone on
    // row 8 is not.
    draw_text(display, 14, 20, "A.", 3);

    const LiftedText lifted = lift_text(display, 107, 40);
    std::u32string characters;
    for (const LetteredCell& letter : lifted.letters) {
        characters += letter.character;
    }
    EXPECT_EQ(characters, U"AA.");
    const RgbImage whole = render_rgb(display);
    EXPECT_EQ(lifted.picture.at(8 * 10 + 3, 8 * 5 + 4), whole.at(8 * 10 + 3, 8 * 5 + 4));
    for (int y = 7 * 8; y < 8 * 8; ++y) {
        for (int x = 19 * 8; x < 20 * 8; ++x) {
            ASSERT_EQ(lifted.picture.at(x, y), whole.at(x, y)) << x << ", " << y;
        }
    }
}

TEST(TerminalLiftedText, APictureNarrowerThanTheTextKeepsItsText)
{
    Display display = graphics_display();
    draw_text(display, 23, 1, "PRESS ANY KEY", 3);
    // 320 pixels hold 40 characters of 8 pixels, one more than the 39 columns offered.
    const LiftedText lifted = lift_text(display, 39, 40);
    EXPECT_TRUE(lifted.letters.empty());
    EXPECT_EQ(lifted.picture.pixels, render_rgb(display).pixels);
}

// 24 rows of cells (an 80 x 24 terminal) for 25 text rows: rows 13 and 14
// both run through cell row 12.
TEST(TerminalLiftedText, InAShortPictureTextFallingOnTheCellsOfTheTextAboveStaysInThePicture)
{
    Display display = graphics_display();
    draw_text(display, 1, 1, "TOP", 3);
    draw_text(display, 13, 1, "ABOVE", 3);
    draw_text(display, 14, 1, "BELOW", 3);
    draw_text(display, 25, 1, "BOTTOM", 3);
    // The middle of row 13 is pixel row 100 and that of row 14 is 108; times 24 / 200 both give
    // 12. The upper text takes the cells and leaves the picture, the lower one keeps its points.
    const LiftedText lifted = lift_text(display, 64, 24);

    const std::map<int, std::u32string> expected { { 0, U"TOP" }, { 12, U"ABOVE" }, { 23, U"BOTTOM" } };
    EXPECT_EQ(rows_of(lifted), expected);
    EXPECT_FALSE(lit_between(lifted.picture, 96, 104));
    EXPECT_TRUE(lit_between(lifted.picture, 104, 112));
}

} // namespace
} // namespace vordel::platform
