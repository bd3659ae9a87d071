#pragma once

#include "platform/terminal/braille_picture.h"
#include "platform/terminal/iterm_picture.h"
#include "platform/terminal/kitty_picture.h"
#include "platform/terminal/picture_writer.h"
#include "platform/terminal/sixel_picture.h"
#include "platform/terminal/symbols_picture.h"
#include "platform/terminal/terminal_text.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vordel::platform {

// The forms a terminal's picture is written in, each by a writer of its own.
enum class DrawnForm : std::uint8_t {
    kitty = 0,
    sixel = 1,
    iterm = 2,
    braille = 3, // braille patterns drawn here, each pixel its own dots where they fit, 4:3
    symbols = 4, // blocks or ASCII drawn here, fitted to each cell's samples, 4:3
    text = 5, // characters only: a graphics screen shows nothing
};

// Whether a form draws pixels (an image over the cells) or characters.
enum class Pixels : std::uint8_t { none = 0, drawn = 1 };
// Whether a form is chosen automatically only where the terminal tells the
// pixel size of its cells: a picture made at its exact size would otherwise
// run off the screen.
enum class CellSize : std::uint8_t { not_needed = 0, needed = 1 };
// How a form's bytes reach the terminal a tmux runs in.
enum class TmuxPassage : std::uint8_t {
    drawn_by_tmux = 0, // tmux shows characters itself
    passthrough = 1, // tmux swallows the image: wrapped in its passthrough
    passthrough_before_sixels = 2, // wrapped unless the tmux draws sixels itself
};

using MakeWriter = std::unique_ptr<PictureWriter> (*)(const WriterSetup& setup);

struct PictureFormRow {
    DrawnForm form { DrawnForm::text };
    std::string_view name;
    Pixels pixels { Pixels::none };
    CellSize cell_size { CellSize::not_needed };
    TmuxPassage tmux { TmuxPassage::drawn_by_tmux };
    MakeWriter writer { nullptr };
};

// The forms, best first: a new form is its writer's file and a row here.
inline constexpr std::array picture_forms {
    PictureFormRow { DrawnForm::kitty, "kitty", Pixels::drawn, CellSize::not_needed, TmuxPassage::passthrough,
        make_kitty_writer },
    PictureFormRow { DrawnForm::sixel, "sixel", Pixels::drawn, CellSize::needed,
        TmuxPassage::passthrough_before_sixels, make_sixel_writer },
    PictureFormRow { DrawnForm::iterm, "iterm", Pixels::drawn, CellSize::not_needed, TmuxPassage::passthrough,
        make_iterm_writer },
    PictureFormRow { DrawnForm::braille, "braille", Pixels::none, CellSize::not_needed,
        TmuxPassage::drawn_by_tmux, make_braille_writer },
    PictureFormRow { DrawnForm::symbols, "symbols", Pixels::none, CellSize::not_needed,
        TmuxPassage::drawn_by_tmux, make_symbols_writer },
    PictureFormRow { DrawnForm::text, "text", Pixels::none, CellSize::not_needed, TmuxPassage::drawn_by_tmux,
        make_text_writer },
};

constexpr const PictureFormRow& picture_form_row(DrawnForm form)
{
    for (const PictureFormRow& row : picture_forms) {
        if (row.form == form) {
            return row;
        }
    }
    return picture_forms.back();
}

struct PictureDrawnAs {
    TerminalPicture picture { TerminalPicture::none };
    DrawnForm form { DrawnForm::text };
};

// The forms of the pictures of pixels and of none; the others are symbols.
inline constexpr std::array pictures_drawn_as {
    PictureDrawnAs { TerminalPicture::kitty, DrawnForm::kitty },
    PictureDrawnAs { TerminalPicture::sixel, DrawnForm::sixel },
    PictureDrawnAs { TerminalPicture::iterm, DrawnForm::iterm },
    PictureDrawnAs { TerminalPicture::none, DrawnForm::text },
};

// The form that draws the picture a terminal shows, with these symbols
// where it shows symbols.
constexpr DrawnForm drawn_form(TerminalPicture picture, PictureSymbols symbols)
{
    for (const PictureDrawnAs& drawn : pictures_drawn_as) {
        if (drawn.picture == picture) {
            return drawn.form;
        }
    }
    return symbols == PictureSymbols::braille ? DrawnForm::braille : DrawnForm::symbols;
}

constexpr bool draws_pixels(TerminalPicture picture)
{
    return picture_form_row(drawn_form(picture, PictureSymbols::blocks)).pixels == Pixels::drawn;
}

} // namespace vordel::platform
