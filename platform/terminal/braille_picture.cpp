#include "platform/terminal/braille_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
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

void append_utf8(std::string& bytes, char32_t character)
{
    const auto code = static_cast<std::uint32_t>(character);
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
}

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
        if (distance(colour, standard_colours[number]) < distance(colour, standard_colours[best])) {
            best = number;
        }
    }
    return best;
}

// The select-graphic-rendition parameter that sets a standard colour.
int standard_parameter(int number, bool background)
{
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
        if (std::abs(channel - cube_levels[level]) < std::abs(channel - cube_levels[best])) {
            best = level;
        }
    }
    return best;
}

int cube_colour(Rgb colour)
{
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
    default:
        return {};
    }
}

// The colour most of the image has.
Rgb background_of(const RgbImage& image)
{
    std::map<std::uint32_t, int> counts;
    std::uint32_t most = 0;
    int most_count = 0;
    for (const Rgb pixel : image.pixels) {
        const std::uint32_t key = (std::uint32_t { pixel.red } << 16U) | (std::uint32_t { pixel.green } << 8U)
            | std::uint32_t { pixel.blue };
        const int count = ++counts[key];
        if (count > most_count) {
            most = key;
            most_count = count;
        }
    }
    return Rgb { static_cast<std::uint8_t>(most >> 16U), static_cast<std::uint8_t>(most >> 8U),
        static_cast<std::uint8_t>(most) };
}

// The pixels, from first to before end, of a line of so many whose centres
// fall in this dot of a line of so many dots; where the dots are more than
// the pixels and no centre falls in it, the pixel under the dot's centre.
// So each pixel is whole dots of its own where there are dots enough, and
// every pixel counts where there are not.
std::pair<int, int> pixels_under(int dot, int dots, int pixels)
{
    const auto first_centre_from = [dots, pixels](int from) {
        const int twice = 2 * from * pixels - dots;
        return twice <= 0 ? 0 : std::min(pixels, (twice + 2 * dots - 1) / (2 * dots));
    };
    const int first = first_centre_from(dot);
    const int end = first_centre_from(dot + 1);
    if (end > first) {
        return { first, end };
    }
    const int centre = std::min(pixels - 1, (2 * dot + 1) * pixels / (2 * dots));
    return { centre, centre + 1 };
}

struct Cell {
    char32_t character { blank_pattern };
    Rgb foreground {};
    Rgb background {};
};

} // namespace

std::vector<std::string> braille_rows(const RgbImage& image, int columns, int rows,
    std::span<const LetteredCell> letters, TerminalPicture colours)
{
    const Rgb background = background_of(image);
    const int dots_across = columns * braille_dots_across;
    const int dots_down = rows * braille_dots_down;
    std::vector<Cell> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
        Cell { blank_pattern, background, background });
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Cell& cell = cells[static_cast<std::size_t>(row) * columns + column];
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
                            if (!(pixel == background)) {
                                pattern |= dot_bits[dot_y][dot_x];
                                cell.foreground = pixel;
                            }
                        }
                    }
                }
            }
            cell.character = blank_pattern + pattern;
        }
    }
    for (const LetteredCell& letter : letters) {
        if (letter.x >= 0 && letter.y >= 0 && letter.x < columns && letter.y < rows) {
            cells[static_cast<std::size_t>(letter.y) * columns + letter.x]
                = Cell { letter.character, letter.foreground, letter.background };
        }
    }
    std::vector<std::string> drawn;
    for (int row = 0; row < rows; ++row) {
        std::string bytes;
        std::string last_colours;
        for (int column = 0; column < columns; ++column) {
            const Cell& cell = cells[static_cast<std::size_t>(row) * columns + column];
            const std::string sequence = colours_sequence(cell.foreground, cell.background, colours);
            if (sequence != last_colours) {
                bytes += sequence;
                last_colours = sequence;
            }
            append_utf8(bytes, cell.character);
        }
        if (!last_colours.empty()) {
            bytes += "\x1b[0m";
        }
        drawn.push_back(std::move(bytes));
    }
    return drawn;
}

namespace {

class BrailleWriter final : public PictureWriter {
public:
    explicit BrailleWriter(const WriterSetup& setup) : colours_ { setup.picture } { }

    PictureRows draw(const VideoMemory& display, TerminalSize size) override
    {
        const CellArea area = picture_area(size, colours_);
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
