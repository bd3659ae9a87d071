#pragma once

#include "platform/terminal/picture_forms.h"
#include "platform/terminal/terminal_layout.h"
#include "platform/terminal/terminal_picture.h"
#include "platform/terminal/terminal_text.h"
#include "platform/video_memory.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vordel::platform {

// The bytes that show the display on a terminal: those that take its screen
// and give it back, and each frame as the change from what the terminal
// shows already. Nothing here touches a terminal, so what a host would
// write can be replayed into a terminal emulator and looked at.
//
// Text modes are written as text, each character in its attribute's
// colours, so that a terminal shows them in its own font, readable at any
// size. Graphics modes are drawn by the writer of the picture's form (see
// picture_forms.h); in a picture of symbols the text drawn into the screen
// is written as text too (see lift_text).
class TerminalOutput {
public:
    // A monochrome display writes its text without colours. A picture of
    // symbols is drawn with block symbols unless told otherwise; with
    // braille, each pixel is dots of its own where the terminal has cells
    // enough (see braille_picture.h). Inside
    // tmux, kitty and iTerm2 images, and sixels where tmux does not draw
    // them itself, go to the terminal it runs in through tmux's
    // passthrough: only a user who asks for them gets them there.
    TerminalOutput(TerminalPicture picture, bool monochrome, const char* const* environment,
        PictureSymbols symbols = PictureSymbols::blocks);

    std::string_view take_over() const;
    // Each frame is one synchronised update, which give_back expects
    // ended; a frame cut off in the middle (by a signal) is ended by this.
    std::string_view give_back() const;
    std::string_view frame_end() const;
    // What brings the terminal from the last frame to this one: only the
    // rows that changed, nothing when none did.
    std::string frame(const VideoMemory& display, TerminalSize size);
    // The terminal no longer shows the last frame: the next is drawn whole.
    void forget();
    // The most a terminal said it draws in one sixel image (until then, as
    // much as xterm draws unless told otherwise).
    void limit_sixels(PixelLimit limit);

private:
    // The screen as last drawn, so that an unchanged one costs no drawing.
    struct Source {
        std::uint8_t display_mode { 0xFF };
        Palette palette {};
        std::vector<std::uint8_t> pixels;
        std::vector<TextCell> cells;
        TerminalSize size {};

        bool shows(const VideoMemory& display, TerminalSize terminal) const;
        void take(const VideoMemory& display, TerminalSize terminal);
    };

    std::string screen_frame(const VideoMemory& display, TerminalSize size);
    std::string line_frame(const VideoMemory& display);

    TerminalPicture picture_ { TerminalPicture::none };
    bool through_tmux_ { false };
    std::string leave_; // what gives the screen back
    TextColours text_colours_ { TextColours::none };
    DrawnForm form_ { DrawnForm::text };
    WriterSetup setup_ {};
    std::unique_ptr<PictureWriter> writer_; // draws a graphics screen
    bool drawn_ { false };
    CellArea area_ {};
    std::vector<std::string> rows_; // as the terminal shows them
    Source source_ {};
};

} // namespace vordel::platform
