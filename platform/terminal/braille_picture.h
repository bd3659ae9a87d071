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

// A braille pattern has 2 x 4 dots, so a terminal of 160 x 50 cells shows
// each of the 320 x 200 pixels as a dot of its own. The picture is drawn
// here rather than by chafa, which fits symbols to a resampled image and
// so does not keep single pixels.
inline constexpr int braille_dots_across = 2;
inline constexpr int braille_dots_down = 4;

// How many dots across and down each pixel of an image takes on so many
// cells: the most whole number that fits, 0 when not even one does.
int braille_dots_per_pixel(int image_width_px, int image_height_px, int columns, int rows);

// The image drawn with braille patterns on so many cells, each pixel a
// square of dots_per_pixel dots, centred; a dot is raised where the pixel
// is not in the image's background colour (its most common one), in the
// colour of the cell's raised dots on that background, in the colours the
// picture allows (none for a plain one). The lettered cells show their
// characters instead. One string per row of cells, each setting its own
// colours and resetting them at its end.
std::vector<std::string> braille_rows(const RgbImage& image, int columns, int rows, int dots_per_pixel,
    std::span<const LetteredCell> letters, TerminalPicture colours);

// The picture in braille patterns with each pixel dots of its own, centred,
// where the terminal has cells enough for that; chafa's braille symbols
// fitted to the 4:3 area where it has fewer.
std::unique_ptr<PictureWriter> make_braille_writer(const WriterSetup& setup);

} // namespace vordel::platform
