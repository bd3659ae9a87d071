#pragma once

#include "platform/render.h"
#include "platform/terminal/picture_writer.h"

#include <memory>
#include <string>

namespace vordel::platform {

// The picture as one sixel image of exactly width x height pixels, each
// pixel of the image repeated over its share of them, in the image's own
// colours and no others: sharp edges, nothing blended. Sixels come in bands
// of six rows; the rows of a last band that lie below the height are left
// unpainted, so that the picture fills whole cells of any height.
std::string sixel_picture(const RgbImage& image, int width, int height);

// The picture as a sixel image over the 4:3 area of the terminal, at the
// exact pixel size of its cells and within the setup's limit.
std::unique_ptr<PictureWriter> make_sixel_writer(const WriterSetup& setup);

} // namespace vordel::platform
