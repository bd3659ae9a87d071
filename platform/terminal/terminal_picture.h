#pragma once

#include "platform/terminal/picture_form.h"
#include "platform/terminal/terminal_description.h"

#include <cstdint>
#include <string_view>

namespace vordel::platform {

// How a terminal can show the graphics screen, best first.
enum class TerminalPicture : std::uint8_t {
    kitty = 0, // pixels, with the kitty graphics protocol
    sixel = 1, // pixels, as sixels
    iterm = 2, // pixels, as iTerm2's inline images
    symbols_truecolor = 3, // Unicode symbols in 24-bit colour
    symbols_256 = 4, // the same in the 256-colour palette
    symbols_16 = 5, // the same in the 16 standard colours
    symbols_8 = 6, // the same in the 8 colours every colour terminal has
    symbols_plain = 7, // symbols in the terminal's own colours and reverse video: no colour set
    none = 8, // plain text only: no colours, no control sequences
};

// The symbols a picture of symbols is drawn with.
enum class PictureSymbols : std::uint8_t {
    blocks = 0, // block elements: halves, quarters and eighths of a cell
    braille = 1, // braille patterns: 2 x 4 dots a cell
    ascii = 2, // what a character set other than UTF-8 shows too
};

// The graphics a terminal said it has when asked (see terminal_query.h).
struct AnsweredGraphics {
    bool kitty { false };
    bool sixels { false };
};

// The picture a terminal with this environment (TERM, what the terminal
// emulators add beside it, NO_COLOR) and this description shows in the form
// asked for.
//
// Automatically, the best it can show; sixels take as many pixels as the
// terminal shows, so without the size of its cells they could run off the
// screen and are not chosen. A form of pixels the user names is drawn as
// asked; symbols take the colours the terminal was found to have, the
// standard 16 when nothing was found.
//
// A picture of symbols then keeps to what the terminal's description
// promises: as many colours as it has (24-bit colour where COLORTERM says
// so of a colour terminal), none on a terminal without colours, and none
// either when NO_COLOR is set. A terminal that cannot move its cursor (as
// "dumb") shows no picture, whatever is asked; one without a description
// is taken as found. What the terminal answered, when asked, counts
// before what its environment suggests.
TerminalPicture terminal_picture(const char* const* environment, bool cell_pixels_known, PictureForm form,
    TerminalDescription description = {}, AnsweredGraphics answered = {});

// The same choice with what decided it, as a phrase (for --detect).
struct PictureChoice {
    TerminalPicture picture { TerminalPicture::none };
    std::string_view why;
};
PictureChoice choose_terminal_picture(const char* const* environment, bool cell_pixels_known,
    PictureForm form, TerminalDescription description, AnsweredGraphics answered);

// The symbols of a picture in that form: those the locale's character set
// (from LC_ALL, LC_CTYPE and LANG, as the C library takes them) can show;
// automatically, those that keep every pixel on a terminal large enough.
PictureSymbols picture_symbols(PictureForm form, const char* const* environment);

// True when the locale of this environment writes its characters in UTF-8.
bool locale_is_utf8(const char* const* environment);

} // namespace vordel::platform
