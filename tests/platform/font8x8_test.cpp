/*
 * Checks the 8 by 8 bitmap font mostly by properties rather than by a copy of its bitmaps:
 * printable characters are present and distinct, shades grow in order, and box lines meet at the
 * cell edges. A Glyph is read as eight row bytes, and the helpers count its pixels or turn a
 * column into a byte, so that side edges compare as easily as rows. The junction test takes its
 * expected edges from the font's own plain lines, so it relies on the separate test of those
 * lines.
 */
#include "platform/font8x8.h"

#include <bit>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>

namespace vordel::platform {
namespace {

constexpr Glyph blank {};

int lit_pixels(const Glyph& pattern)
{
    int count = 0;
    for (const std::uint8_t row : pattern) {
        count += std::popcount(row);
    }
    return count;
}

int differing_pixels(const Glyph& a, const Glyph& b)
{
    int count = 0;
    for (std::size_t y = 0; y < a.size(); ++y) {
        // The XOR leaves a one bit where the two rows differ. It promotes to int, which
        // std::popcount does not accept, hence the cast back to an unsigned byte.
        count += std::popcount(static_cast<std::uint8_t>(a[y] ^ b[y]));
    }
    return count;
}

// One column of a glyph as a byte, the top row in the most significant bit.
std::uint8_t column(const Glyph& pattern, int x)
{
    unsigned bits = 0;
    for (const std::uint8_t row : pattern) {
        // Column 0 is the high bit of each row, so it is shifted down by 7 and column 7 by 0.
        // Eight rows of 0xF0 give 0xFF for column 0 and 0x00 for column 7.
        bits = (bits << 1U) | ((row >> (7 - x)) & 1U);
    }
    return static_cast<std::uint8_t>(bits);
}

std::string label(int code)
{
    return "code " + std::to_string(code);
}

TEST(Font8x8, EveryPrintableCharacterHasPixels)
{
    for (int code = 33; code <= 126; ++code) {
        SCOPED_TRACE(label(code));
        EXPECT_GT(lit_pixels(glyph(static_cast<std::uint8_t>(code))), 0);
    }
}

TEST(Font8x8, SpaceAndTheTwoEmptyCodesAreBlank)
{
    for (const int code : { 0, 32, 255 }) {
        SCOPED_TRACE(label(code));
        EXPECT_EQ(glyph(static_cast<std::uint8_t>(code)), blank);
    }
}

TEST(Font8x8, NoTwoPrintableCharactersLookTheSame)
{
    for (int a = 33; a <= 126; ++a) {
        // Starting above a compares each pair once and keeps a glyph from being compared with
        // itself.
        for (int b = a + 1; b <= 126; ++b) {
            SCOPED_TRACE(label(a) + " and " + label(b));
            EXPECT_NE(glyph(static_cast<std::uint8_t>(a)), glyph(static_cast<std::uint8_t>(b)));
        }
    }
}

// Characters a reader mixes up when they differ by a stray pixel or two.
TEST(Font8x8, LookAlikeCharactersDifferClearly)
{
    struct Case {
        char a;
        char b;
    } const kCases[] = {
        { 'l', '1' },
        { 'l', 'I' },
        { '1', 'I' },
        { 'l', '|' },
        { 'I', '|' },
        { '1', '|' },
        { 'O', '0' },
        { 'o', '0' },
        { 'O', 'Q' },
        { 'o', 'c' },
        { 'S', '5' },
        { 'Z', '2' },
        { 'B', '8' },
        { 'g', 'q' },
        { 'g', '9' },
        { 'u', 'v' },
        { 'U', 'V' },
        { 'D', 'O' },
    };
    // Counted in pixels out of the cell's 64. The test before this one is content with a single
    // differing pixel.
    constexpr int min_difference = 4;
    for (const Case& c : kCases) {
        // The braces make a string of one character. Adding a bare char to the literal would be
        // pointer arithmetic instead of joining text.
        SCOPED_TRACE(std::string { c.a } + " and " + c.b);
        EXPECT_GE(
            differing_pixels(glyph(static_cast<std::uint8_t>(c.a)), glyph(static_cast<std::uint8_t>(c.b))),
            min_difference);
    }
}

// The cell's last column and row are the gap between characters, so letters and digits stay
// off them; only descenders go down into the bottom row.
TEST(Font8x8, LettersAndDigitsKeepClearOfTheCellGap)
{
    const std::string descenders = "gjpqy";
    std::string letters_and_digits = "0123456789";
    for (char c = 'A'; c <= 'Z'; ++c) {
        letters_and_digits += c;
        letters_and_digits += static_cast<char>(c - 'A' + 'a');
    }
    for (const char c : letters_and_digits) {
        SCOPED_TRACE(std::string { c });
        const Glyph& pattern = glyph(static_cast<std::uint8_t>(c));
        EXPECT_EQ(column(pattern, 7), 0);
        const bool descends = descenders.find(c) != std::string::npos;
        // The check works both ways: a descender must reach the bottom row, and any other letter
        // or digit must leave it empty.
        EXPECT_EQ(pattern[7] != 0, descends);
    }
}

// The half blocks also pin down the bit order: row 0 is the top, the high bit the left.
TEST(Font8x8, BlocksFillTheirPartOfTheCell)
{
    constexpr Glyph full { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
    constexpr Glyph lower { 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF };
    constexpr Glyph left { 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0 };
    constexpr Glyph right { 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F };
    constexpr Glyph upper { 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00 };
    struct Case {
        std::uint8_t code;
        Glyph expected;
    } const kCases[] = {
        { 219, full },
        { 220, lower },
        { 221, left },
        { 222, right },
        { 223, upper },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(label(c.code));
        EXPECT_EQ(glyph(c.code), c.expected);
    }
}

TEST(Font8x8, ShadesGrowDarkerInOrder)
{
    // The solid block closes the chain, so even the darkest shade must leave some pixels unlit,
    // and the lightest must light at least one.
    const int light = lit_pixels(glyph(176));
    const int medium = lit_pixels(glyph(177));
    const int dark = lit_pixels(glyph(178));
    EXPECT_GT(light, 0);
    EXPECT_LT(light, medium);
    EXPECT_LT(medium, dark);
    EXPECT_LT(dark, lit_pixels(glyph(219)));
}

// The kind of line that leaves a cell through one of its four edges; none means that the edge
// stays blank.
enum class Line : std::uint8_t { none = 0, single = 1, doubled = 2 };

// What a line leaving the cell looks like on the edge it crosses, taken from the plain lines
// so that every junction lines up with them.
std::uint8_t vertical_end(Line line)
{
    // Row 0 can stand for any row of a plain vertical line, because PlainBoxLinesCrossTheWholeCell
    // requires all eight rows to be equal. The result is a row byte, to be compared with the top
    // or bottom row of a junction.
    switch (line) {
    case Line::single:
        return glyph(179)[0];
    case Line::doubled:
        return glyph(186)[0];
    case Line::none:
        break;
    }
    return 0;
}

// The counterpart for the left and right edges: the result is a column byte, with one bit for each
// row in which the line crosses the edge. Column 0 serves for both sides, since the plain lines
// consist of full or empty rows.
std::uint8_t horizontal_end(Line line)
{
    switch (line) {
    case Line::single:
        return column(glyph(196), 0);
    case Line::doubled:
        return column(glyph(205), 0);
    case Line::none:
        break;
    }
    return 0;
}

TEST(Font8x8, PlainBoxLinesCrossTheWholeCell)
{
    for (const std::uint8_t code : { 179, 186 }) {
        SCOPED_TRACE(label(code));
        const Glyph& pattern = glyph(code);
        // Without this an empty glyph would pass the loop below, as its rows are all equal too.
        EXPECT_NE(pattern[0], 0);
        for (const std::uint8_t row : pattern) {
            EXPECT_EQ(row, pattern[0]);
        }
    }
    for (const std::uint8_t code : { 196, 205 }) {
        SCOPED_TRACE(label(code));
        const Glyph& pattern = glyph(code);
        EXPECT_NE(column(pattern, 0), 0);
        for (const std::uint8_t row : pattern) {
            // A row that is partly lit would mean a line that stops short of one side or has a
            // gap.
            EXPECT_TRUE(row == 0x00 || row == 0xFF);
        }
    }
    // If single and double lines looked alike, the junction table below could not tell a wrong
    // kind of line from the right one.
    EXPECT_NE(glyph(179), glyph(186));
    EXPECT_NE(glyph(196), glyph(205));
}

// Every box-drawing character meets its neighbours exactly where its lines leave the cell, and
// is blank on the edges it has no line to.
TEST(Font8x8, BoxDrawingLinesJoinTheirNeighbours)
{
    constexpr Line o = Line::none;
    constexpr Line s = Line::single;
    constexpr Line d = Line::doubled;
    struct Case {
        std::uint8_t code;
        Line up;
        Line down;
        Line left;
        Line right;
    } const kCases[] = {
        { 179, s, s, o, o },
        { 180, s, s, s, o },
        { 181, s, s, d, o },
        { 182, d, d, s, o },
        { 183, o, d, s, o },
        { 184, o, s, d, o },
        { 185, d, d, d, o },
        { 186, d, d, o, o },
        { 187, o, d, d, o },
        { 188, d, o, d, o },
        { 189, d, o, s, o },
        { 190, s, o, d, o },
        { 191, o, s, s, o },
        { 192, s, o, o, s },
        { 193, s, o, s, s },
        { 194, o, s, s, s },
        { 195, s, s, o, s },
        { 196, o, o, s, s },
        { 197, s, s, s, s },
        { 198, s, s, o, d },
        { 199, d, d, o, s },
        { 200, d, o, o, d },
        { 201, o, d, o, d },
        { 202, d, o, d, d },
        { 203, o, d, d, d },
        { 204, d, d, o, d },
        { 205, o, o, d, d },
        { 206, d, d, d, d },
        { 207, s, o, d, d },
        { 208, d, o, s, s },
        { 209, o, s, d, d },
        { 210, o, d, s, s },
        { 211, d, o, o, s },
        { 212, s, o, o, d },
        { 213, o, s, o, d },
        { 214, o, d, o, s },
        { 215, d, d, s, s },
        { 216, s, s, d, d },
        { 217, s, o, s, o },
        { 218, o, s, o, s },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(label(c.code));
        const Glyph& pattern = glyph(c.code);
        // Only the four edges are compared, so the drawing inside the cell is free. Code 218 has
        // lines down and right: its top row and left column must be 0, its bottom row must equal
        // the row of glyph 179, and its right column must equal the edge of glyph 196.
        EXPECT_EQ(pattern[0], vertical_end(c.up));
        EXPECT_EQ(pattern[7], vertical_end(c.down));
        EXPECT_EQ(column(pattern, 0), horizontal_end(c.left));
        EXPECT_EQ(column(pattern, 7), horizontal_end(c.right));
    }
}

} // namespace
} // namespace vordel::platform
