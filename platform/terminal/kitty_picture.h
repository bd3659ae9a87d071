#pragma once

#include "platform/terminal/picture_writer.h"

#include <memory>

namespace vordel::platform {

// The picture as a kitty graphics image over its cells.
std::unique_ptr<PictureWriter> make_kitty_writer(const WriterSetup& setup);

} // namespace vordel::platform
