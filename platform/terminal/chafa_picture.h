#pragma once

#include "platform/render.h"
#include "platform/terminal/lifted_text.h"
#include "platform/terminal/terminal_layout.h"
#include "platform/terminal/terminal_picture.h"

#include <span>
#include <string>
#include <vector>

// Chafa's own types, declared as its C header does.
struct ChafaCanvas;
struct ChafaCanvasConfig;
struct ChafaTermInfo;

namespace vordel::platform {

// What chafa's database says of the terminal of this environment (TERM and
// the entries terminal emulators set beside it), read without changing it;
// the caller releases it with chafa_term_info_unref.
ChafaTermInfo* detect_chafa_terminal(const char* const* environment);

// The screen's image drawn for a terminal by chafa, with symbols or pixels.
// One canvas serves frame after frame; it is made again only when the size
// of the picture changes.
class ChafaPicture {
public:
    ChafaPicture(TerminalPicture picture, PictureSymbols symbols, const char* const* environment);
    ~ChafaPicture();
    ChafaPicture(const ChafaPicture&) = delete;
    ChafaPicture& operator=(const ChafaPicture&) = delete;

    // The image drawn over so many cells of the given pixel size, with
    // symbols and the lettered cells, or with pixels: with symbols one
    // string per row of cells, each setting its own colours and resetting
    // them at its end; with pixels one string.
    std::vector<std::string> draw(
        const RgbImage& image, int columns, int rows, CellPixels cell, std::span<const LetteredCell> letters);

private:
    void shape(int columns, int rows, CellPixels cell);

    TerminalPicture picture_ { TerminalPicture::symbols_truecolor };
    PictureSymbols symbols_ { PictureSymbols::blocks };
    ChafaTermInfo* term_info_ { nullptr };
    ChafaCanvas* canvas_ { nullptr };
    int columns_ { 0 };
    int rows_ { 0 };
    CellPixels cell_ {};
};

} // namespace vordel::platform
