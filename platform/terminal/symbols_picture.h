#pragma once

#include "platform/render.h"
#include "platform/terminal/lifted_text.h"
#include "platform/terminal/picture_writer.h"
#include "platform/terminal/terminal_picture.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vordel::platform {

// The image stretched over so many cells of symbols (blocks or ASCII), each
// cell 8 x 8 samples of it. Where there are at least as many samples as
// pixels, each pixel is whole samples of its own; where there are fewer, a
// sample takes a pixel under it that is not in the image's background
// colour (its most common one) when there is one. Each cell shows the
// symbol that parts its samples best into two colours, those of the parts:
// their mean in 24-bit and 256 colours, so that scattered points keep
// their brightness; the screen's own colour most of them have in 16 and 8,
// where a mean would go to another hue; in a plain picture the terminal's
// own, the symbol inking what is not the background. The colours and the
// lettered cells are as symbol_rows writes them. The screen's few colours
// make this cheap: a symbol's fit is a count of samples per colour.
std::vector<std::string> symbols_rows(const RgbImage& image, int columns, int rows,
    std::span<const LetteredCell> letters, TerminalPicture colours, PictureSymbols symbols);

// The picture in symbols (blocks or ASCII, as the setup says), fitted 4:3
// to the terminal, with the text drawn into the screen written as the
// terminal's own characters (see lift_text).
std::unique_ptr<PictureWriter> make_symbols_writer(const WriterSetup& setup);

} // namespace vordel::platform
