#pragma once

#include "platform/terminal/picture_writer.h"
#include "platform/video_memory.h"

#include <cstdint>
#include <memory>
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

// A text mode's screen centred on the terminal (cut at its right and bottom
// when it is smaller), a row of bytes for each of its rows.
PictureRows text_rows(const VideoMemory& display, TerminalSize size, TextColours colours);

// The form of a terminal that shows characters only: a graphics screen
// shows nothing there.
std::unique_ptr<PictureWriter> make_text_writer(const WriterSetup& setup);

} // namespace vordel::platform
