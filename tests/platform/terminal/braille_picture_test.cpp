/*
 * Draws small images as one row of braille characters with braille_rows and compares them with
 * patterns worked out independently. The output is decoded from UTF-8 to code points, while
 * expected_patterns builds the same row from a drawing of the dots and the standard's numbering in
 * braille_dot_bit. A mistake in the bit order of the code under test therefore cannot repeat
 * itself in the expectation.
 */
#include "braille_reference.h"
#include "drawn_image.h"
#include "platform/render.h"
#include "platform/terminal/braille_picture.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace vordel::platform {
namespace {

using testing::drawn_image;

// Expects whole, well-formed sequences, as nothing checks the continuation bytes. E2 A0 81 has a
// lead below 0xF0, so length 3; the mask 0x7F >> 3 = 0x0F leaves 2, and two steps of six bits give
// 0xA0 and then 0x2801.
std::u32string decoded_utf8(std::string_view bytes)
{
    std::u32string text;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7FU >> length);
        for (int i = 1; i < length; ++i) {
            code = (code << 6U) | (static_cast<unsigned char>(bytes[at + i]) & 0x3FU);
        }
        text += code;
        at += static_cast<std::size_t>(length);
    }
    return text;
}

// The patterns a row of cells shows when its raised dots are drawn so:
// 4 rows of '#' and '.', 2 a cell, code points from the standard's numbering.
std::u32string expected_patterns(const std::vector<std::string_view>& dots)
{
    // Each cell starts as the blank pattern U+2800. An odd width is rounded up to a whole cell.
    std::u32string patterns((dots.front().size() + 1) / 2, U'\u2800');
    for (int row = 0; row < 4; ++row) {
        for (std::size_t x = 0; x < dots.front().size(); ++x) {
            if (dots[static_cast<std::size_t>(row)][x] == '#') {
                // Adding works like setting a bit, because each dot is visited once. A cell with
                // its upper four dots raised gets 1 + 8 + 2 + 16 = 27, which is U+281B.
                patterns[x / 2] += testing::braille_dot_bit(row, static_cast<int>(x % 2));
            }
        }
    }
    return patterns;
}

TEST(BraillePicture, EachDotOfACellRaisesTheStandardsBitOfItsPattern)
{
    struct Case {
        const char* name;
        // The image is scaled to the cells, not the cells to the image. In the last case 8 x 8
        // pixels meet 4 x 4 dots, so the pixel at x 3, y 2 raises the dot at x 1, y 1.
        std::vector<std::string_view> image;
        std::vector<std::string_view> dots; // what the one row of cells shows
    } const cases[] = {
        { "each dot alone, then columns, rows and mixtures",
            {
                "#........#......#.#...#.......#...#.",
                "..#........#....#..#..#.......#..#..",
                "....#........#..#..#..#.......#...#.",
                "......#........##..#...........#.#..",
            },
            {
                "#........#......#.#...#.......#...#.",
                "..#........#....#..#..#.......#..#..",
                "....#........#..#..#..#.......#...#.",
                "......#........##..#...........#.#..",
            } },
        { "each pixel a square of 2 x 2 dots",
            {
                "#...",
                "..#.",
            },
            {
                "##......",
                "##......",
                "....##..",
                "....##..",
            } },
        { "fewer dots than pixels, each raised by any pixel under it",
            {
                "#.......",
                "........",
                "...#....",
                "........",
                "........",
                "......#.",
                "........",
                "#......#",
            },
            {
                "#...",
                ".#..",
                "...#",
                "#..#",
            } },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        // Two dots make a column, so the width of the drawing decides how many cells are asked
        // for.
        const int columns = static_cast<int>(one.dots.front().size()) / 2;
        const std::vector<std::string> rows
            = braille_rows(drawn_image(one.image), columns, 1, {}, TerminalPicture::symbols_plain);
        // Must stop the test, since front() below needs a row.
        ASSERT_EQ(rows.size(), 1U);
        // The whole row is compared, so anything besides the patterns, such as a colour sequence,
        // would fail too.
        EXPECT_EQ(decoded_utf8(rows.front()), expected_patterns(one.dots));
    }
}

} // namespace
} // namespace vordel::platform
