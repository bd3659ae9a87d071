/*
 * Turns a grid of symbol cells into terminal bytes, and measures an image for the code that builds
 * such a grid. symbols_rows finds the background and the pixels under its samples here, fits its
 * cells, then passes them to symbol_rows, which lays the letters over them and encodes row by row.
 * colours_sequence reduces a cell's two colours to what the terminal can show. Nothing is kept
 * between calls.
 */
#include "platform/terminal/symbol_cells.h"

#include "platform/code_page_437.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace vordel::platform {

namespace {

// The 16 standard colours as xterm shows them; the first 8 are those every
// colour terminal has.
constexpr std::array<Rgb, 16> standard_colours { {
    { 0, 0, 0 },
    { 205, 0, 0 },
    { 0, 205, 0 },
    { 205, 205, 0 },
    { 0, 0, 238 },
    { 205, 0, 205 },
    { 0, 205, 205 },
    { 229, 229, 229 },
    { 127, 127, 127 },
    { 255, 0, 0 },
    { 0, 255, 0 },
    { 255, 255, 0 },
    { 92, 92, 255 },
    { 255, 0, 255 },
    { 0, 255, 255 },
    { 255, 255, 255 },
} };

// Left squared, since the callers just compare; at most 3 * 255 * 255 = 195075.
int distance(Rgb one, Rgb other)
{
    const int red = one.red - other.red;
    const int green = one.green - other.green;
    const int blue = one.blue - other.blue;
    return red * red + green * green + blue * blue;
}

// The number of the standard colour nearest to this one, among the first
// so many.
int nearest_standard(Rgb colour, int how_many)
{
    int best = 0;
    for (int number = 1; number < how_many; ++number) {
        // On a tie the lower number stays.
        if (distance(colour, standard_colours[number]) < distance(colour, standard_colours[best])) {
            best = number;
        }
    }
    return best;
}

// The select-graphic-rendition parameter that sets a standard colour.
int standard_parameter(int number, bool background)
{
    // Numbers from 8 up start at 90: 9 gives 91, or 101 as background, while 1 gives 31 or 41.
    const int base = number < 8 ? 30 : 90 - 8;
    return base + number + (background ? 10 : 0);
}

// The levels of each channel in the 6 x 6 x 6 cube of the 256-colour
// palette, which keeps off the 16 standard colours that terminals give the
// colours of their theme.
constexpr std::array<int, 6> cube_levels { 0, 95, 135, 175, 215, 255 };

int nearest_cube_level(int channel)
{
    int best = 0;
    for (int level = 1; level < static_cast<int>(cube_levels.size()); ++level) {
        // The levels are unevenly spaced: 47 goes to 0 but 48 to 95, and 115, halfway, stays at
        // 95.
        if (std::abs(channel - cube_levels[level]) < std::abs(channel - cube_levels[best])) {
            best = level;
        }
    }
    return best;
}

int cube_colour(Rgb colour)
{
    // { 205, 0, 0 } has red level 4 (215), so it becomes 16 + 36 * 4 = 160.
    return 16 + 36 * nearest_cube_level(colour.red) + 6 * nearest_cube_level(colour.green)
        + nearest_cube_level(colour.blue);
}

std::string colours_sequence(Rgb foreground, Rgb background, TerminalPicture colours)
{
    const auto rgb = [](Rgb colour) {
        return std::to_string(colour.red) + ';' + std::to_string(colour.green) + ';'
            + std::to_string(colour.blue);
    };
    switch (colours) {
    case TerminalPicture::symbols_truecolor:
        return "\x1b[38;2;" + rgb(foreground) + ";48;2;" + rgb(background) + 'm';
    case TerminalPicture::symbols_256:
        return "\x1b[38;5;" + std::to_string(cube_colour(foreground)) + ";48;5;"
            + std::to_string(cube_colour(background)) + 'm';
    case TerminalPicture::symbols_16:
    case TerminalPicture::symbols_8: {
        const int how_many = colours == TerminalPicture::symbols_8 ? 8 : 16;
        return "\x1b[" + std::to_string(standard_parameter(nearest_standard(foreground, how_many), false))
            + ';' + std::to_string(standard_parameter(nearest_standard(background, how_many), true)) + 'm';
    }
    // Empty for a plain picture, which symbol_rows takes as nothing to set or reset.
    default:
        return {};
    }
}

} // namespace

Rgb background_of(const RgbImage& image)
{
    std::map<std::uint32_t, int> counts;
    std::uint32_t most = 0;
    int most_count = 0;
    for (const Rgb pixel : image.pixels) {
        const std::uint32_t key = (std::uint32_t { pixel.red } << 16U) | (std::uint32_t { pixel.green } << 8U)
            | std::uint32_t { pixel.blue };
        const int count = ++counts[key];
        // Of equally common colours the first to reach the count wins; an empty image gives black.
        if (count > most_count) {
            most = key;
            most_count = count;
        }
    }
    return Rgb { static_cast<std::uint8_t>(most >> 16U), static_cast<std::uint8_t>(most >> 8U),
        static_cast<std::uint8_t>(most) };
}

std::pair<int, int> pixels_under(int sample, int samples, int pixels)
{
    const auto first_centre_from = [samples, pixels](int from) {
        // Finds the first pixel p whose centre, p + 1/2, is not before the sample's edge at from *
        // pixels / samples, rounding up in whole numbers. With 20 pixels under 8 samples, edges 1
        // and 2 give 2 and 5, so sample 1 has pixels 2 to 4. A sample ends where the next begins,
        // so no centre is counted twice.
        const int twice = 2 * from * pixels - samples;
        return twice <= 0 ? 0 : std::min(pixels, (twice + 2 * samples - 1) / (2 * samples));
    };
    const int first = first_centre_from(sample);
    const int end = first_centre_from(sample + 1);
    if (end > first) {
        return { first, end };
    }
    // With 4 pixels under 8 samples, sample 0 gets no centre and takes pixel 1 * 4 / 16 = 0, which
    // sample 1 has too.
    const int centre = std::min(pixels - 1, (2 * sample + 1) * pixels / (2 * samples));
    return { centre, centre + 1 };
}

std::vector<std::string> symbol_rows(std::vector<SymbolCell> cells, int columns, int rows,
    std::span<const LetteredCell> letters, TerminalPicture colours)
{
    for (const LetteredCell& letter : letters) {
        // Letters outside the grid are skipped, as their index would hit another row or pass the
        // end.
        if (letter.x >= 0 && letter.y >= 0 && letter.x < columns && letter.y < rows) {
            cells[static_cast<std::size_t>(letter.y) * columns + letter.x]
                = SymbolCell { letter.character, letter.foreground, letter.background };
        }
    }
    std::vector<std::string> drawn;
    drawn.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        std::string bytes;
        std::string last_colours;
        for (int column = 0; column < columns; ++column) {
            const SymbolCell& cell = cells[static_cast<std::size_t>(row) * columns + column];
            std::string sequence = colours_sequence(cell.foreground, cell.background, colours);
            // Comparing sequences, not colours, also saves bytes where two colours round to the
            // same number. As last_colours starts empty, a row sets its colours anew.
            if (sequence != last_colours) {
                bytes += sequence;
                last_colours = std::move(sequence);
            }
            append_utf8(bytes, cell.character);
        }
        // Keeps the last background from running on past the row; a plain row has no escape to
        // undo.
        if (!last_colours.empty()) {
            bytes += "\x1b[0m";
        }
        drawn.push_back(std::move(bytes));
    }
    return drawn;
}

} // namespace vordel::platform
