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

// A braille pattern has 2 x 4 dots, so a terminal whose 4:3 area has
// 160 x 60 cells (twice as high as wide) shows each of the 320 x 200 pixels
// as dots of its own. The picture is drawn here rather than by chafa, which
// fits symbols to a resampled image, costs several times as much, and
// keeps fewer of the picture's single pixels at every size.
inline constexpr int braille_dots_across = 2;
inline constexpr int braille_dots_down = 4;

// The image stretched over so many cells of braille patterns, 2 x 4 dots
// each. Where there are at least as many dots as pixels, each pixel is
// whole dots of its own (repeated over its share of them); where there are
// fewer, a dot is raised when any pixel under it is. A dot is raised where
// the pixel is not in the image's background colour (its most common one),
// in the colour of the cell's raised dots on that background, in the
// colours the picture allows (none for a plain one: the terminal's own;
// the nearest the terminal has among 16 or 8). The lettered cells show
// their characters instead. One string per row of cells, each setting its
// own colours and resetting them at its end.
std::vector<std::string> braille_rows(const RgbImage& image, int columns, int rows,
    std::span<const LetteredCell> letters, TerminalPicture colours);

// The picture in braille patterns over the 4:3 area of the terminal, the
// text drawn into the screen written as the terminal's own characters.
std::unique_ptr<PictureWriter> make_braille_writer(const WriterSetup& setup);

} // namespace vordel::platform
