#pragma once

#include "platform/render.h"
#include "platform/terminal/terminal_layout.h"

#include <string>

// Chafa's own types, declared as its C header does.
struct ChafaCanvas;
struct ChafaTermInfo;

namespace vordel::platform {

// What chafa's database says of the terminal of this environment (TERM and
// the entries terminal emulators set beside it), read without changing it;
// the caller releases it with chafa_term_info_unref.
ChafaTermInfo* detect_chafa_terminal(const char* const* environment);

// The screen's image drawn by chafa as an iTerm2 inline image. One canvas
// serves frame after frame; it is made again only when the size of the
// picture changes.
class ChafaPicture {
public:
    explicit ChafaPicture(const char* const* environment);
    ~ChafaPicture();
    ChafaPicture(const ChafaPicture&) = delete;
    ChafaPicture& operator=(const ChafaPicture&) = delete;

    // The image drawn over so many cells, as one string.
    std::string draw(const RgbImage& image, int columns, int rows);

private:
    void shape(int columns, int rows, CellPixels cell);

    ChafaTermInfo* term_info_ { nullptr };
    ChafaCanvas* canvas_ { nullptr };
    int columns_ { 0 };
    int rows_ { 0 };
    CellPixels cell_ {};
};

} // namespace vordel::platform
