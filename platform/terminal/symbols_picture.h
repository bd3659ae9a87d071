#pragma once

#include "platform/terminal/picture_writer.h"

#include <memory>

namespace vordel::platform {

// The picture in chafa's symbols (blocks or ASCII, as the setup
// says), fitted 4:3 to the terminal, with the text drawn into the screen
// written as the terminal's own characters (see lift_text).
std::unique_ptr<PictureWriter> make_symbols_writer(const WriterSetup& setup);

} // namespace vordel::platform
