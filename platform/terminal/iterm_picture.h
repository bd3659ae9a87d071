#pragma once

#include "platform/terminal/picture_writer.h"

#include <memory>

namespace vordel::platform {

// The picture as one of iTerm2's inline images over its cells, drawn by chafa.
std::unique_ptr<PictureWriter> make_iterm_writer(const WriterSetup& setup);

} // namespace vordel::platform
