#include "platform/terminal/terminal_picture.h"

#include "platform/terminal/chafa_picture.h"
#include "platform/terminal/environment_value.h"
#include "platform/terminal/multiplexer.h"
#include "platform/terminal/picture_forms.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chafa.h>
#include <memory>
#include <string>
#include <string_view>

namespace vordel::platform {

namespace {

struct PictureSequence {
    ChafaTermSeq sequence { CHAFA_TERM_SEQ_MAX };
    TerminalPicture picture { TerminalPicture::none };
};

// A terminal that has the sequence that starts such a picture can show it;
// best first, as the forms are.
constexpr std::array pixels_by_preference {
    PictureSequence { CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1, TerminalPicture::kitty },
    PictureSequence { CHAFA_TERM_SEQ_BEGIN_SIXELS, TerminalPicture::sixel },
};

bool needs_cell_pixels(TerminalPicture picture)
{
    return picture_form_row(drawn_form(picture, PictureSymbols::blocks)).cell_size == CellSize::needed;
}

// The colours of a picture of symbols, most first.
constexpr std::array symbols_by_preference {
    PictureSequence { CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT, TerminalPicture::symbols_truecolor },
    PictureSequence { CHAFA_TERM_SEQ_SET_COLOR_FGBG_256, TerminalPicture::symbols_256 },
    PictureSequence { CHAFA_TERM_SEQ_SET_COLOR_FGBG_16, TerminalPicture::symbols_16 },
};

struct FormPicture {
    PictureForm form { PictureForm::automatic };
    TerminalPicture picture { TerminalPicture::none };
};

// The forms of pixels the user may name; symbols take the terminal's colours.
constexpr std::array pixel_forms {
    FormPicture { PictureForm::kitty, TerminalPicture::kitty },
    FormPicture { PictureForm::sixel, TerminalPicture::sixel },
    FormPicture { PictureForm::iterm, TerminalPicture::iterm },
};

struct ColourLimit {
    int least_colours { 0 };
    TerminalPicture most { TerminalPicture::symbols_plain };
};

// The most a picture of symbols may use on a terminal of so many colours.
constexpr std::array colour_limits {
    ColourLimit { 256, TerminalPicture::symbols_256 },
    ColourLimit { 16, TerminalPicture::symbols_16 },
    ColourLimit { 8, TerminalPicture::symbols_8 },
    ColourLimit { 0, TerminalPicture::symbols_plain },
};

// The first of these set names the locale of characters.
constexpr std::array<std::string_view, 3> locale_entries { "LC_ALL", "LC_CTYPE", "LANG" };

bool says_truecolor(const char* const* environment)
{
    const std::string_view colour_term = environment_value(environment, "COLORTERM");
    return colour_term == "truecolor" || colour_term == "24bit";
}

// A picture of symbols cut down to what the terminal promises.
PictureChoice kept_to_promise(
    PictureChoice choice, const char* const* environment, TerminalDescription description)
{
    if (description.described && !description.addresses_cursor) {
        return { TerminalPicture::none, "its terminfo description cannot place the cursor" };
    }
    if (!environment_value(environment, "NO_COLOR").empty()) {
        return { TerminalPicture::symbols_plain, "NO_COLOR is set" };
    }
    if (!description.described) {
        return { choice.picture, "it has no terminfo description; taken as found" };
    }
    if (description.colours >= 8 && says_truecolor(environment)) {
        return { choice.picture, "COLORTERM says 24-bit colour" };
    }
    for (const ColourLimit& limit : colour_limits) {
        if (description.colours >= limit.least_colours) {
            return { std::max(choice.picture, limit.most),
                "in the colours its terminfo description promises" };
        }
    }
    return { TerminalPicture::symbols_plain, "its terminfo description promises no colours" };
}

// The character set of a locale name such as "en_GB.UTF-8@euro": between
// the dot and the modifier, compared as the C library does, without case
// or dashes. A name without one (C, POSIX) has the ASCII of the C locale.
bool names_utf8(std::string_view locale)
{
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view codeset = locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
    std::string normal;
    for (const char character : codeset) {
        if (character != '-' && character != '_') {
            normal += static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        }
    }
    return normal == "utf8";
}

} // namespace

PictureChoice choose_terminal_picture(const char* const* environment, bool cell_pixels_known,
    PictureForm form, TerminalDescription description, AnsweredGraphics answered)
{
    // Chafa's database gives any terminal it does not know, this one too,
    // the colours of a common emulator; "dumb" promises none of them.
    if (environment_value(environment, "TERM") == "dumb") {
        return { TerminalPicture::none, "TERM=dumb cannot place the cursor" };
    }
    const auto* const named = std::ranges::find(pixel_forms, form, &FormPicture::form);
    if (named != pixel_forms.end()) {
        return { named->picture, "the form was asked for" };
    }
    const std::unique_ptr<ChafaTermInfo, void (*)(ChafaTermInfo*)> detected {
        detect_chafa_terminal(environment),
        chafa_term_info_unref,
    };
    if (form == PictureForm::automatic && answered.kitty) {
        return { TerminalPicture::kitty, "the terminal answered the kitty graphics query" };
    }
    if (form == PictureForm::automatic && answered.sixels
        && (cell_pixels_known || !needs_cell_pixels(TerminalPicture::sixel))) {
        return { TerminalPicture::sixel,
            "the terminal's device attributes list sixels, and its cells' pixels are known" };
    }
    // Inside a multiplexer the outer terminal's graphics reach it only by a
    // passthrough that the multiplexer may refuse: pixels only when asked.
    if (form == PictureForm::automatic && !inside_multiplexer(environment)) {
        for (const PictureSequence& candidate : pixels_by_preference) {
            if (chafa_term_info_have_seq(detected.get(), candidate.sequence)
                && (cell_pixels_known || !needs_cell_pixels(candidate.picture))) {
                return { candidate.picture, "its TERM and environment name a terminal that draws it" };
            }
        }
    }
    // Symbols asked for are shown in the colours every terminal has; the
    // automatic choice keeps to what the terminal was found to have.
    TerminalPicture symbols
        = form == PictureForm::automatic ? TerminalPicture::none : TerminalPicture::symbols_16;
    for (const PictureSequence& candidate : symbols_by_preference) {
        if (chafa_term_info_have_seq(detected.get(), candidate.sequence)) {
            symbols = candidate.picture;
            break;
        }
    }
    if (symbols == TerminalPicture::none) {
        return { symbols, "its TERM names a terminal without colours" };
    }
    return kept_to_promise({ symbols, {} }, environment, description);
}

TerminalPicture terminal_picture(const char* const* environment, bool cell_pixels_known, PictureForm form,
    TerminalDescription description, AnsweredGraphics answered)
{
    return choose_terminal_picture(environment, cell_pixels_known, form, description, answered).picture;
}

bool locale_is_utf8(const char* const* environment)
{
    for (const std::string_view name : locale_entries) {
        const std::string_view value = environment_value(environment, name);
        if (!value.empty()) {
            return names_utf8(value);
        }
    }
    return false;
}

PictureSymbols picture_symbols(PictureForm form, const char* const* environment)
{
    if (!locale_is_utf8(environment)) {
        return PictureSymbols::ascii;
    }
    // Braille keeps more of the picture than blocks at every size (see the
    // measure in the tests), and each pixel whole from 160 x 50 cells on.
    return form == PictureForm::braille || form == PictureForm::automatic ? PictureSymbols::braille
                                                                          : PictureSymbols::blocks;
}

} // namespace vordel::platform
