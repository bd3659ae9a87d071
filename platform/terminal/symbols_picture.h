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
// colour (its most common one) when there is one. A cell is two colours:
// the background where its samples have it, else its most common colour,
// and the most common of the rest. Its symbol is the one that keeps the
// most samples of the second colour, and of those the one that covers the
// fewest samples of the first: a single lit pixel is never lost for want
// of room, as it would be to the symbol nearest in area. Where the picture
// sets colours, either may be the symbol's ink; a plain picture inks what
// is not the background. The colours and the lettered cells are as
// symbol_rows writes them.
std::vector<std::string> symbols_rows(const RgbImage& image, int columns, int rows,
    std::span<const LetteredCell> letters, TerminalPicture colours, PictureSymbols symbols);

// The picture in symbols (blocks or ASCII, as the setup says), fitted 4:3
// to the terminal, with the text drawn into the screen written as the
// terminal's own characters (see lift_text).
std::unique_ptr<PictureWriter> make_symbols_writer(const WriterSetup& setup);

} // namespace vordel::platform
