#pragma once

#include "platform/render.h"

#include <string>

namespace vordel::platform {

// The picture as one sixel image of exactly width x height pixels, each
// pixel of the image repeated over its share of them, in the image's own
// colours and no others: sharp edges, nothing blended. Sixels come in bands
// of six rows; the rows of a last band that lie below the height are left
// unpainted, so that the picture fills whole cells of any height.
std::string sixel_picture(const RgbImage& image, int width, int height);

} // namespace vordel::platform
