#pragma once

#include "platform/render.h"
#include "platform/terminal/lifted_text.h"
#include "platform/terminal/terminal_picture.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vordel::platform {

// A cell of a picture drawn with symbols: the symbol, in the foreground
// colour on the background one.
struct SymbolCell {
    char32_t character { U' ' };
    Rgb foreground {};
    Rgb background {};
};

// The colour most of the image has: the one a picture of symbols leaves
// unmarked.
Rgb background_of(const RgbImage& image);

// The pixels, from first to before end, of a line of so many whose centres
// fall in this sample of a line of so many samples; where the samples are
// more than the pixels and no centre falls in it, the pixel under the
// sample's centre. So each pixel is whole samples of its own where there
// are samples enough, and every pixel counts where there are not.
std::pair<int, int> pixels_under(int sample, int samples, int pixels);

// The cells, columns x rows from the top left, as the terminal's bytes, the
// lettered cells showing their characters instead: one string per row of
// cells, each setting its own colours, in the colours the picture allows
// (none for a plain one: the terminal's own; the nearest the terminal has
// among 256, 16 or 8), and resetting them at its end.
std::vector<std::string> symbol_rows(std::vector<SymbolCell> cells, int columns, int rows,
    std::span<const LetteredCell> letters, TerminalPicture colours);

} // namespace vordel::platform
