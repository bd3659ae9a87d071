#pragma once

#include "platform/video_memory.h"

#include <cstdint>
#include <string>

namespace vordel::platform {

enum class TextColours : std::uint8_t {
    none = 0, // plain characters
    standard = 1, // the attributes' colours as the terminal's 16 standard colours
};

// One row of a text mode's screen as terminal bytes: its first so many
// characters in UTF-8, in their attributes' colours if asked; a row with
// colours resets them at its end.
std::string text_row(const VideoMemory& display, int row, int columns, TextColours colours);

} // namespace vordel::platform
