#pragma once

#include "platform/terminal/terminal_layout.h"
#include "platform/terminal/terminal_picture.h"
#include "platform/video_memory.h"

#include <string>
#include <string_view>
#include <vector>

namespace vordel::platform {

// A graphics screen drawn for a terminal: where it goes, and the bytes of
// each row of cells from the area's left edge (a picture of pixels is one
// row: its image).
struct PictureRows {
    CellArea area {};
    std::vector<std::string> rows;
};

// How a writer is to draw: the colours and symbols chosen for the terminal,
// and its environment (chafa reads the terminal's sequences from it).
struct WriterSetup {
    TerminalPicture picture { TerminalPicture::none };
    PictureSymbols symbols { PictureSymbols::blocks };
    const char* const* environment { nullptr };
    PixelLimit sixel_limit { unanswered_sixel_limit }; // the most a terminal draws in one sixel image
};

// One form of picture. Each frame asks it for the whole screen; which rows
// changed, the cursor moves and the synchronised update are the output's.
class PictureWriter {
public:
    virtual ~PictureWriter() = default;

    virtual PictureRows draw(const VideoMemory& display, TerminalSize size) = 0;
    // What takes this form's images off the terminal, which clearing its
    // text does not (kitty keeps them apart): written before a whole
    // redraw and when the screen is left. Quiet: no answer comes back.
    virtual std::string_view removal() const { return {}; }
};

} // namespace vordel::platform
