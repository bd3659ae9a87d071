// How much of the picture each set of symbols keeps on a terminal too small
// for every pixel to be a dot of its own. The measure: of the lit pixels,
// the share whose place on the terminal shows lit; of the dark ones, the
// share that shows dark. A pixel's place is the point of its centre in the
// picture's cells, lit when the colour covering that point of the symbol
// there is bright. Pixels under characters lifted out of the picture are
// left out.
#include "graphics_glyphs.h"
#include "platform/terminal/terminal_layout.h"
#include "platform/terminal/terminal_output.h"
#include "support/terminal_emulator.h"
#include "symbol_ink.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vordel::platform {
namespace {

using testing::EmulatedTerminal;

constexpr const char* truecolor_environment[] = { "TERM=xterm-256color", "COLORTERM=truecolor", nullptr };

struct Kept {
    double lit { 0 }; // share of the lit pixels shown lit
    double dark { 0 }; // share of the dark pixels shown dark
    int unknown_symbols { 0 };
};

Kept kept_of(const Display& display, TerminalSize size, PictureSymbols symbols)
{
    EmulatedTerminal terminal { size.rows, size.columns };
    TerminalOutput output { TerminalPicture::symbols_truecolor, false, truecolor_environment, symbols };
    terminal.write(output.frame(display, size));
    const CellArea area = picture_area(size, TerminalPicture::symbols_truecolor);
    int lit = 0;
    int lit_shown = 0;
    int dark = 0;
    int dark_shown = 0;
    Kept kept;
    for (int y = 16; y < 176; ++y) { // the rows of neither caption nor prompt
        for (int x = 0; x < 320; ++x) {
            const double across = (x + 0.5) * area.columns / 320;
            const double down = (y + 0.5) * area.rows / 200;
            const int row = area.top + static_cast<int>(down);
            const int column = area.left + static_cast<int>(across);
            const VTermScreenCell cell = terminal.cell(row, column);
            const std::optional<bool> ink = testing::inked(terminal.character(row, column),
                across - static_cast<int>(across), down - static_cast<int>(down));
            if (!ink) {
                ++kept.unknown_symbols;
                continue;
            }
            const Rgb covering = terminal.rgb(*ink != (cell.attrs.reverse != 0) ? cell.fg : cell.bg);
            const bool shown_lit = covering.red + covering.green + covering.blue > 3 * 128;
            if (display.frame_buffer.at(x, y) != 0) {
                ++lit;
                lit_shown += shown_lit ? 1 : 0;
            } else {
                ++dark;
                dark_shown += shown_lit ? 0 : 1;
            }
        }
    }
    kept.lit = static_cast<double>(lit_shown) / lit;
    kept.dark = static_cast<double>(dark_shown) / dark;
    return kept;
}

// Single lit pixels, dense at the right and thinning to the left, as the
// program's picture is.
Display moire_picture()
{
    Display display = testing::graphics_display();
    for (int y = 16; y < 176; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int every = 2 + (319 - x) / 40;
            if (x % every == 0 && (y * 3 + x) % every == 0) {
                display.frame_buffer.set(x, y, 3);
            }
        }
    }
    testing::draw_text(display, 1, 1, "lOOK FOR 113355 AT END", 3);
    testing::draw_text(display, 23, 1, "PRESS ANY KEY TO CONTINUE", 3);
    return display;
}

// The measure that chooses between the two: the mean of the two shares,
// which weighs a lit pixel lost and a dark one lit alike, however few the
// lit pixels are. The moiré keeps (lit, dark) with the blocks drawn here
// (chafa 1.12's blocks in brackets), with chafa's braille, and with the
// braille drawn here:
//   80 x 25:  0.187 0.995 (0.216 0.992), 0.340 0.877, 1.000 0.675
//   120 x 40: 0.517 0.945 (0.053 0.998), 0.228 0.981, 1.000 0.875
//   140 x 45: 0.435 0.983 (0.364 0.990), 0.478 0.977, 1.000 0.927
//   200 x 62: 0.548 0.985 (0.416 0.992),     -      , 1.000 1.000 (each pixel its own dots)
// The braille drawn here keeps the most at each size, loses no lit pixel,
// and costs a fraction of chafa's time: it is the automatic choice.
TEST(PictureKept, BrailleKeepsMoreOfThePictureThanBlocksAtEverySizeAndEveryLitPixel)
{
    struct Case {
        TerminalSize size;
        double least_dark; // of braille's dark share
    } const cases[] = {
        { { 80, 25, 0, 0 }, 0.65 },
        { { 120, 40, 0, 0 }, 0.85 },
        { { 140, 45, 0, 0 }, 0.9 },
        { { 200, 62, 0, 0 }, 1.0 },
    };
    const Display display = moire_picture();
    for (const Case& one : cases) {
        SCOPED_TRACE(std::to_string(one.size.columns) + " x " + std::to_string(one.size.rows));
        const Kept blocks = kept_of(display, one.size, PictureSymbols::blocks);
        const Kept braille = kept_of(display, one.size, PictureSymbols::braille);
        EXPECT_GT(braille.lit + braille.dark, blocks.lit + blocks.dark);
        EXPECT_EQ(braille.lit, 1.0);
        EXPECT_GE(braille.dark, one.least_dark);
        // Only the characters lifted out of the picture are not symbols.
        EXPECT_EQ(blocks.unknown_symbols, braille.unknown_symbols);
    }
}

} // namespace
} // namespace vordel::platform
