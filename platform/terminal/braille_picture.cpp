/*
 * Draws the screen in a terminal as Braille characters, each cell holding 2 by 4 dots.
 * BrailleWriter fits an area to the terminal, lifts the text for that area, and passes the lifted
 * picture and letters to braille_rows. That works out one pattern and one foreground colour for
 * each cell, and symbol_rows then turns cells and letters into the finished rows.
 */
#include "platform/terminal/braille_picture.h"

#include "platform/terminal/symbol_cells.h"

#include <array>
#include <cstdint>
#include <utility>

namespace vordel::platform {

namespace {

// The bit of each dot in a pattern's code point above U+2800, by row and
// column of the dot in its cell.
constexpr std::array<std::array<std::uint8_t, braille_dots_across>, braille_dots_down> dot_bits { {
    { 0x01, 0x08 },
    { 0x02, 0x10 },
    { 0x04, 0x20 },
    { 0x40, 0x80 },
} };

constexpr char32_t blank_pattern = U'\u2800';

} // namespace

std::vector<std::string> braille_rows(const RgbImage& image, int columns, int rows,
    std::span<const LetteredCell> letters, TerminalPicture colours)
{
    const Rgb background = background_of(image);
    const int dots_across = columns * braille_dots_across;
    const int dots_down = rows * braille_dots_down;
    // Cells start blank with both colours the background, and one with no dot set stays so.
    std::vector<SymbolCell> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
        SymbolCell { blank_pattern, background, background });
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            SymbolCell& cell = cells[static_cast<std::size_t>(row) * columns + column];
            std::uint8_t pattern = 0;
            for (int dot_y = 0; dot_y < braille_dots_down; ++dot_y) {
                const auto [top, bottom]
                    = pixels_under(row * braille_dots_down + dot_y, dots_down, image.height_px);
                for (int dot_x = 0; dot_x < braille_dots_across; ++dot_x) {
                    const auto [left, right]
                        = pixels_under(column * braille_dots_across + dot_x, dots_across, image.width_px);
                    for (int y = top; y < bottom; ++y) {
                        for (int x = left; x < right; ++x) {
                            const Rgb pixel = image.at(x, y);
                            // One pixel unlike the background sets the dot, so a thin line still
                            // shows where a dot covers several pixels. A cell has a single
                            // foreground, taken from the last such pixel visited.
                            if (!(pixel == background)) {
                                pattern |= dot_bits[dot_y][dot_x];
                                cell.foreground = pixel;
                            }
                        }
                    }
                }
            }
            // Each dot has its own bit, so the offset stays within 0 to 255: the top left and
            // bottom right dots give 0x81, hence U+2881.
            cell.character = blank_pattern + pattern;
        }
    }
    return symbol_rows(std::move(cells), columns, rows, letters, colours);
}

namespace {

class BrailleWriter final : public PictureWriter {
public:
    explicit BrailleWriter(const WriterSetup& setup) : colours_ { setup.picture } { }

    PictureRows draw(const VideoMemory& display, TerminalSize size) override
    {
        const CellArea area = picture_area(size, colours_);
        // The letters are placed on the same grid of cells that braille_rows fills, so both calls
        // must get the same columns and rows.
        const LiftedText lifted = lift_text(display, area.columns, area.rows);
        return { area, braille_rows(lifted.picture, area.columns, area.rows, lifted.letters, colours_) };
    }

private:
    TerminalPicture colours_ { TerminalPicture::symbols_truecolor };
};

} // namespace

std::unique_ptr<PictureWriter> make_braille_writer(const WriterSetup& setup)
{
    return std::make_unique<BrailleWriter>(setup);
}

} // namespace vordel::platform
