#include "drawn_image.h"
#include "platform/font8x8.h"
#include "platform/terminal/symbols_picture.h"
#include "support/terminal_emulator.h"
#include "symbol_ink.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vordel::platform {
namespace {

using testing::drawn_image;
using testing::EmulatedTerminal;

// The cells' rows shown on a terminal of their size.
void show(EmulatedTerminal& terminal, const std::vector<std::string>& rows)
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        terminal.write("\x1b[" + std::to_string(row + 1) + ";1H" + rows[row]);
    }
}

// The colour the terminal shows at the point (x, y) of a cell, each from 0
// to 1, reverse video counted.
Rgb shown_at(const EmulatedTerminal& terminal, int row, int column, double x, double y)
{
    const VTermScreenCell cell = terminal.cell(row, column);
    const bool ink = testing::inked(terminal.character(row, column), x, y).value_or(false);
    return terminal.rgb(ink != (cell.attrs.reverse != 0) ? cell.fg : cell.bg);
}

bool bright(Rgb colour)
{
    return colour.red + colour.green + colour.blue > 3 * 128;
}

// A cell's picture of 8 x 8 pixels with two dark cells after it: a
// picture's background is its most common colour, which a plain picture
// leaves to the terminal's.
RgbImage before_dark_cells(const RgbImage& cell)
{
    RgbImage image { static_cast<std::uint16_t>(3 * cell.width_px), cell.height_px, {} };
    for (int y = 0; y < cell.height_px; ++y) {
        for (int x = 0; x < image.width_px; ++x) {
            image.pixels.push_back(x < cell.width_px ? cell.at(x, y) : testing::dark);
        }
    }
    return image;
}

// Where a cell's picture has the shape of a block symbol, the cell shows
// each of its pixels as it is, in every colour the picture may take; a
// shape that is a symbol's background only where colours are set.
TEST(SymbolsPicture, ACellShapedAsABlockShowsEachOfItsPixels)
{
    enum class Shape : std::uint8_t { a_symbols_ink = 0, a_symbols_background = 1 };
    struct Case {
        const char* name;
        Shape shape;
        std::vector<std::string_view> image; // 8 x 8, one pixel a sample
    } const cases[] = {
        { "upper half", Shape::a_symbols_ink,
            { "########", "########", "########", "########", "........", "........", "........",
                "........" } },
        { "lower quarter", Shape::a_symbols_ink,
            { "........", "........", "........", "........", "........", "........", "########",
                "########" } },
        { "left three eighths", Shape::a_symbols_ink,
            { "###.....", "###.....", "###.....", "###.....", "###.....", "###.....", "###.....",
                "###....." } },
        { "right eighth", Shape::a_symbols_ink,
            { ".......#", ".......#", ".......#", ".......#", ".......#", ".......#", ".......#",
                ".......#" } },
        { "diagonal quadrants", Shape::a_symbols_ink,
            { "####....", "####....", "####....", "####....", "....####", "....####", "....####",
                "....####" } },
        { "all lit", Shape::a_symbols_ink,
            { "########", "########", "########", "########", "########", "########", "########",
                "########" } },
        { "all dark", Shape::a_symbols_ink,
            { "........", "........", "........", "........", "........", "........", "........",
                "........" } },
        { "all but the lower right quadrant", Shape::a_symbols_ink,
            { "########", "########", "########", "########", "####....", "####....", "####....",
                "####...." } },
        { "upper three quarters", Shape::a_symbols_background,
            { "########", "########", "########", "########", "########", "########", "........",
                "........" } },
        { "all but the right eighth", Shape::a_symbols_background,
            { "#######.", "#######.", "#######.", "#######.", "#######.", "#######.", "#######.",
                "#######." } },
    };
    const TerminalPicture pictures[] = { TerminalPicture::symbols_truecolor, TerminalPicture::symbols_256,
        TerminalPicture::symbols_16, TerminalPicture::symbols_8, TerminalPicture::symbols_plain };
    for (const TerminalPicture picture : pictures) {
        for (const Case& one : cases) {
            if (picture == TerminalPicture::symbols_plain && one.shape == Shape::a_symbols_background) {
                continue;
            }
            SCOPED_TRACE(std::string { one.name } + ", picture " + std::to_string(static_cast<int>(picture)));
            EmulatedTerminal terminal { 2, 4 };
            show(terminal,
                symbols_rows(
                    before_dark_cells(drawn_image(one.image)), 3, 1, {}, picture, PictureSymbols::blocks));
            EXPECT_FALSE(bright(shown_at(terminal, 1, 2, 0.5, 0.5)));
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    EXPECT_EQ(bright(shown_at(terminal, 1, 1, (x + 0.5) / 8, (y + 0.5) / 8)),
                        one.image[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
                        << "pixel " << x << ", " << y;
                }
            }
        }
    }
}

// Points too small for any symbol keep the brightness of their cell where
// colours blend: over each cell the colours shown average to the picture's.
TEST(SymbolsPicture, ScatteredPointsKeepTheirCellsBrightnessWhereColoursBlend)
{
    struct Case {
        const char* name;
        std::vector<std::string_view> image; // 8 x 8
    } const cases[] = {
        { "one point",
            { "........", "........", "........", "...#....", "........", "........", "........",
                "........" } },
        { "four points",
            { "#.......", "........", ".....#..", "........", "........", "..#.....", "........",
                ".......#" } },
        { "a chequer",
            { "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.",
                ".#.#.#.#" } },
        { "a dark point in the lit",
            { "########", "########", "########", "########", "########", "#####.##", "########",
                "########" } },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        double picture_brightness = 0;
        for (const std::string_view row : one.image) {
            picture_brightness += static_cast<double>(std::ranges::count(row, '#')) * 255 / 64;
        }
        EmulatedTerminal terminal { 2, 4 };
        show(terminal,
            symbols_rows(drawn_image(one.image), 1, 1, {}, TerminalPicture::symbols_truecolor,
                PictureSymbols::blocks));
        double shown_brightness = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Rgb shown = shown_at(terminal, 1, 1, (x + 0.5) / 8, (y + 0.5) / 8);
                shown_brightness += (shown.red + shown.green + shown.blue) / 3.0 / 64;
            }
        }
        EXPECT_NEAR(shown_brightness, picture_brightness, 1.0);
    }
}

// The select-graphic-rendition parameters of these bytes.
std::set<int> rendition_parameters(const std::vector<std::string>& rows)
{
    std::set<int> found;
    for (const std::string& row : rows) {
        for (std::size_t at = row.find("\x1b["); at != std::string::npos; at = row.find("\x1b[", at + 1)) {
            const std::size_t end = row.find('m', at);
            std::size_t start = at + 2;
            while (start <= end) {
                const std::size_t stop = std::min(row.find(';', start), end);
                found.insert(stop == start ? 0 : std::stoi(row.substr(start, stop - start)));
                start = stop + 1;
            }
        }
    }
    return found;
}

// A mean of the screen's colours falls between the few of a 16- or
// 8-colour terminal, where the nearest is another hue: there each cell
// shows the standard colours nearest the screen's own, and no other.
TEST(SymbolsPicture, InSixteenAndEightColoursACellShowsOnlyTheScreensOwnColours)
{
    // Cyan and magenta mixed, and white points on black.
    const std::vector<std::string_view> image { "cmcmcmcm#.......", "mcmcmcmc....#...", "cmcmcmcm........",
        "mcmcmcmc..#.....", "cmcmcmcm........", "mcmcmcmc......#.", "cmcmcmcm........", "mcmcmcmc.#......" };
    struct Case {
        TerminalPicture picture;
        std::set<int> allowed; // black, cyan, magenta and white, and the reset
    } const cases[] = {
        { TerminalPicture::symbols_16, { 0, 30, 40, 96, 106, 95, 105, 97, 107 } },
        { TerminalPicture::symbols_8, { 0, 30, 40, 36, 46, 35, 45, 37, 47 } },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE("picture " + std::to_string(static_cast<int>(one.picture)));
        const std::set<int> used = rendition_parameters(
            symbols_rows(drawn_image(image), 2, 1, {}, one.picture, PictureSymbols::blocks));
        EXPECT_TRUE(std::ranges::includes(one.allowed, used));
        EXPECT_TRUE(used.contains(one.picture == TerminalPicture::symbols_16 ? 96 : 36)) << "no cyan";
    }
}

// ASCII symbols have the shapes of the screen's own font: a cell drawn as
// one of its characters shows that character, lit on dark.
TEST(SymbolsPicture, ACellDrawnAsACharacterOfTheFontShowsItInAscii)
{
    for (const char character : std::string_view { "Ax/=#" }) {
        SCOPED_TRACE(std::string { character });
        RgbImage image { 8, 8, {} };
        for (const std::uint8_t row : glyph(static_cast<std::uint8_t>(character))) {
            for (int x = 0; x < 8; ++x) {
                image.pixels.push_back((row & (0x80U >> x)) != 0 ? testing::lit : testing::dark);
            }
        }
        for (const TerminalPicture picture :
            { TerminalPicture::symbols_truecolor, TerminalPicture::symbols_plain }) {
            const std::vector<std::string> rows
                = symbols_rows(before_dark_cells(image), 3, 1, {}, picture, PictureSymbols::ascii);
            EmulatedTerminal terminal { 2, 4 };
            show(terminal, rows);
            EXPECT_EQ(terminal.character(1, 1), static_cast<char32_t>(character));
            EXPECT_TRUE(bright(terminal.rgb(terminal.cell(1, 1).fg)));
            EXPECT_FALSE(bright(terminal.rgb(terminal.cell(1, 1).bg)));
        }
    }
}

} // namespace
} // namespace vordel::platform
