#include "platform/terminal/lifted_text.h"

#include "platform/code_page_437.h"
#include "platform/font8x8.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace vordel::platform {

namespace {

struct DrawnCharacter {
    int row { 1 }; // from 1
    int column { 1 };
    std::uint8_t code { 0 };
    std::uint8_t colour { 0 };
};

// Two blank cells or more part the texts of a row; one is a space.
constexpr int widest_space = 1;

std::uint64_t pattern_key(const Glyph& pattern)
{
    std::uint64_t key = 0;
    for (const std::uint8_t row : pattern) {
        key = (key << 8U) | row;
    }
    return key;
}

// The font's characters by their patterns. Blank and solid cells are not
// taken for characters: a picture has as many of them as a text.
const std::unordered_map<std::uint64_t, std::uint8_t>& characters_by_pattern()
{
    static const auto table = [] {
        std::unordered_map<std::uint64_t, std::uint8_t> by_pattern;
        for (int code = 0; code < 256; ++code) {
            const std::uint64_t key = pattern_key(glyph(static_cast<std::uint8_t>(code)));
            if (key != 0 && key != ~std::uint64_t { 0 }) {
                by_pattern.emplace(key, static_cast<std::uint8_t>(code));
            }
        }
        return by_pattern;
    }();
    return table;
}

// The character in a text cell: its pixels one pattern of the font in one
// colour on colour 0, as the text services draw it.
std::optional<DrawnCharacter> character_at(const FrameBuffer& pixels, int row, int column)
{
    const int x0 = (column - 1) * glyph_size_px;
    const int y0 = (row - 1) * glyph_size_px;
    std::uint8_t colour = 0;
    Glyph pattern {};
    for (int y = 0; y < glyph_size_px; ++y) {
        for (int x = 0; x < glyph_size_px; ++x) {
            const std::uint8_t pixel = pixels.at(x0 + x, y0 + y);
            if (pixel == 0) {
                continue;
            }
            if (colour != 0 && pixel != colour) {
                return std::nullopt;
            }
            colour = pixel;
            pattern[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80U >> x);
        }
    }
    const auto& table = characters_by_pattern();
    const auto found = table.find(pattern_key(pattern));
    if (found == table.end()) {
        return std::nullopt;
    }
    return DrawnCharacter { row, column, found->second, colour };
}

void erase(RgbImage& picture, const DrawnCharacter& character, Rgb background)
{
    for (int y = 0; y < glyph_size_px; ++y) {
        const auto start
            = static_cast<std::size_t>((character.row - 1) * glyph_size_px + y) * picture.width_px
            + static_cast<std::size_t>((character.column - 1) * glyph_size_px);
        std::fill_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(start), glyph_size_px, background);
    }
}

// One text row's characters, lifted out of the picture onto its row y of
// cells: each text of the row from where it starts in the picture. True
// when the row had any.
bool lift_row(const Display& display, int row, int columns, int y, LiftedText& lifted)
{
    const DisplayModeInfo& info = display.info();
    const Rgb background = palette_rgb(display.palette.colours[0]);
    int text_x = 0;
    int text_column = 0;
    int last_column = -widest_space - 1;
    Rgb foreground {};
    for (int column = 1; column <= info.text_columns; ++column) {
        const auto character = character_at(display.frame_buffer, row, column);
        if (!character) {
            continue;
        }
        if (column - last_column > widest_space + 1) {
            text_x = (column - 1) * glyph_size_px * columns / info.width_px;
            text_column = column;
        } else {
            for (int space = last_column + 1; space < column; ++space) {
                lifted.letters.push_back({ text_x + space - text_column, y, U' ', foreground, background });
            }
        }
        foreground = palette_rgb(display.palette.colours[character->colour & 3U]);
        lifted.letters.push_back({ text_x + column - text_column, y, displayed_character(character->code),
            foreground, background });
        erase(lifted.picture, *character, background);
        last_column = column;
    }
    return last_column > 0;
}

} // namespace

LiftedText lift_text(const Display& display, int columns, int rows)
{
    LiftedText lifted { render_rgb(display), {} };
    const DisplayModeInfo& info = display.info();
    if (!info.graphics || columns < info.text_columns) {
        return lifted;
    }
    int last_y = -1;
    for (int row = 1; row <= info.text_rows; ++row) {
        // The row of cells through the middle of the text row; in a picture
        // of fewer rows than the screen has, the text of a row that falls
        // on the same cells as the text above stays in the picture.
        const int y = ((row - 1) * glyph_size_px + glyph_size_px / 2) * rows / info.height_px;
        if (y != last_y && lift_row(display, row, columns, y, lifted)) {
            last_y = y;
        }
    }
    return lifted;
}

} // namespace vordel::platform
