#include "platform/terminal/lifted_text.h"

#include "platform/code_page_437.h"
#include "platform/font8x8.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <unordered_map>
#include <vector>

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
// colour on colour 0, as the text services draw it, and one the terminal
// can show.
std::optional<DrawnCharacter> character_at(
    const FrameBuffer& pixels, int row, int column, ShownCharacters shown)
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
    if (found == table.end()
        || (shown == ShownCharacters::ascii && displayed_character(found->second) >= U'\x80')) {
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

// A character alone in its row's text drawn with so few pixels is as
// likely points of the picture that make its pattern by chance (a single
// point is the middle dot): it stays in the picture, where it looks the same.
constexpr int fewest_pixels_alone = 9;

int pixels_of(std::uint8_t code)
{
    int count = 0;
    for (const std::uint8_t row : glyph(code)) {
        count += std::popcount(row);
    }
    return count;
}

// One text row's characters, lifted out of the picture onto its row y of
// cells: each text of the row from where it starts in the picture. True
// when the row had any.
bool lift_row(
    const VideoMemory& display, int row, int columns, int y, ShownCharacters shown, LiftedText& lifted)
{
    const DisplayModeInfo& info = display.info();
    const Rgb background = palette_rgb(display.palette.colours[0]);
    std::vector<DrawnCharacter> drawn;
    for (int column = 1; column <= info.text_columns; ++column) {
        if (const auto character = character_at(display.frame_buffer, row, column, shown)) {
            drawn.push_back(*character);
        }
    }
    bool any = false;
    for (std::size_t first = 0; first < drawn.size();) {
        std::size_t end = first + 1;
        while (end < drawn.size() && drawn[end].column - drawn[end - 1].column <= widest_space + 1) {
            ++end;
        }
        const bool alone_and_slight = end - first == 1 && pixels_of(drawn[first].code) < fewest_pixels_alone;
        if (!alone_and_slight) {
            const int text_x = (drawn[first].column - 1) * glyph_size_px * columns / info.width_px;
            const int text_column = drawn[first].column;
            Rgb foreground {};
            for (std::size_t i = first; i < end; ++i) {
                const DrawnCharacter& character = drawn[i];
                if (i > first) {
                    for (int space = drawn[i - 1].column + 1; space < character.column; ++space) {
                        lifted.letters.push_back(
                            { text_x + space - text_column, y, U' ', foreground, background });
                    }
                }
                foreground = palette_rgb(display.palette.colours[character.colour & 3U]);
                lifted.letters.push_back({ text_x + character.column - text_column, y,
                    displayed_character(character.code), foreground, background });
                erase(lifted.picture, character, background);
            }
            any = true;
        }
        first = end;
    }
    return any;
}

} // namespace

LiftedText lift_text(const VideoMemory& display, int columns, int rows, ShownCharacters shown)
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
        if (y != last_y && lift_row(display, row, columns, y, shown, lifted)) {
            last_y = y;
        }
    }
    return lifted;
}

} // namespace vordel::platform
