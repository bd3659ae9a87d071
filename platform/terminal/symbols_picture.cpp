#include "platform/terminal/symbols_picture.h"

#include "platform/terminal/symbol_cells.h"
#include "platform/terminal/symbol_shapes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace vordel::platform {

namespace {

// How a cell's two colours are found from the samples under each part of
// its symbol. Blended, each is their mean: over a cell of scattered points
// it shows how dense they are, as the screen does from a distance. Between
// the few colours of a 16- or 8-colour terminal a mean goes to another hue
// (grey to yellow): there each is the screen's own colour that the most of
// them have. A plain picture has the terminal's two colours: the symbol's
// ink for what is not the background, its background for what is.
enum class CellColours : std::uint8_t { blended = 0, screens_own = 1, terminals_own = 2 };

struct PictureColours {
    TerminalPicture picture { TerminalPicture::symbols_truecolor };
    CellColours cell_colours { CellColours::blended };
};

constexpr std::array pictures_colours {
    PictureColours { TerminalPicture::symbols_truecolor, CellColours::blended },
    PictureColours { TerminalPicture::symbols_256, CellColours::blended },
    PictureColours { TerminalPicture::symbols_16, CellColours::screens_own },
    PictureColours { TerminalPicture::symbols_8, CellColours::screens_own },
    PictureColours { TerminalPicture::symbols_plain, CellColours::terminals_own },
};

CellColours cell_colours_of(TerminalPicture picture)
{
    const auto* const found = std::ranges::find(pictures_colours, picture, &PictureColours::picture);
    return found != pictures_colours.end() ? found->cell_colours : CellColours::terminals_own;
}

constexpr int cell_samples = cell_samples_across * cell_samples_down;

// A screen's mode shows at most 16 colours (mode_palette); an image of more
// has each further one taken as the nearest of its first 16.
constexpr std::size_t most_colours = 16;

int squared(int value)
{
    return value * value;
}

int distance(Rgb one, Rgb other)
{
    return squared(one.red - other.red) + squared(one.green - other.green) + squared(one.blue - other.blue);
}

// The image as numbers of its colours, the background number 0.
struct NumberedImage {
    std::vector<Rgb> colours;
    std::vector<std::uint8_t> numbers;
};

std::uint8_t number_of(std::vector<Rgb>& colours, Rgb pixel)
{
    const auto found = std::ranges::find(colours, pixel);
    if (found != colours.end()) {
        return static_cast<std::uint8_t>(found - colours.begin());
    }
    if (colours.size() < most_colours) {
        colours.push_back(pixel);
        return static_cast<std::uint8_t>(colours.size() - 1);
    }
    const auto nearest
        = std::ranges::min_element(colours, {}, [pixel](Rgb colour) { return distance(colour, pixel); });
    return static_cast<std::uint8_t>(nearest - colours.begin());
}

NumberedImage numbered(const RgbImage& image)
{
    NumberedImage numbered { { background_of(image) }, {} };
    numbered.numbers.reserve(image.pixels.size());
    Rgb last = numbered.colours.front();
    std::uint8_t last_number = 0;
    for (const Rgb pixel : image.pixels) {
        if (!(pixel == last)) {
            last = pixel;
            last_number = number_of(numbered.colours, pixel);
        }
        numbered.numbers.push_back(last_number);
    }
    return numbered;
}

// For each sample of a line, the pixels under it.
std::vector<std::pair<int, int>> pixel_spans(int samples, int pixels)
{
    std::vector<std::pair<int, int>> spans;
    spans.reserve(static_cast<std::size_t>(samples));
    for (int sample = 0; sample < samples; ++sample) {
        spans.push_back(pixels_under(sample, samples, pixels));
    }
    return spans;
}

// The samples of each colour a cell has.
struct CellSamples {
    std::array<std::uint8_t, most_colours> colours {};
    std::array<SampleMask, most_colours> samples {};
    std::size_t count { 0 };
};

// One part of a symbol (its ink or the rest): how many samples of each of
// the cell's colours it covers.
struct Part {
    std::array<int, most_colours> counts {};
    int samples { 0 };
};

// The part's colour and how far its samples are from it, summed.
struct PartFit {
    Rgb colour {};
    double error { 0 };
};

PartFit blended_fit(const Part& part, const CellSamples& cell, std::span<const Rgb> colours)
{
    if (part.samples == 0) {
        return {};
    }
    std::array<double, 3> sum {};
    double sum_of_squares = 0;
    for (std::size_t at = 0; at < cell.count; ++at) {
        const Rgb colour = colours[cell.colours[at]];
        const double count = part.counts[at];
        sum[0] += count * colour.red;
        sum[1] += count * colour.green;
        sum[2] += count * colour.blue;
        sum_of_squares += count * (squared(colour.red) + squared(colour.green) + squared(colour.blue));
    }
    const double samples = part.samples;
    const auto mean
        = [samples](double channel) { return static_cast<std::uint8_t>(channel / samples + 0.5); };
    return { Rgb { mean(sum[0]), mean(sum[1]), mean(sum[2]) },
        sum_of_squares - (sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / samples };
}

PartFit own_colour_fit(const Part& part, const CellSamples& cell, std::span<const Rgb> colours)
{
    std::size_t most = 0;
    for (std::size_t at = 1; at < cell.count; ++at) {
        if (part.counts[at] > part.counts[most]) {
            most = at;
        }
    }
    const Rgb chosen = colours[cell.colours[most]];
    double error = 0;
    for (std::size_t at = 0; at < cell.count; ++at) {
        error += static_cast<double>(part.counts[at]) * distance(colours[cell.colours[at]], chosen);
    }
    return { chosen, error };
}

// Without colours of its own, the symbol inks where the picture is not its
// background and nowhere else: the one that differs from that in the
// fewest samples.
char32_t plain_symbol(const CellSamples& cell, std::span<const SymbolShape> shapes)
{
    SampleMask lit = ~SampleMask { 0 };
    for (std::size_t at = 0; at < cell.count; ++at) {
        if (cell.colours[at] == 0) {
            lit = ~cell.samples[at];
        }
    }
    return std::ranges::min(shapes, {}, [lit](const SymbolShape& shape) {
        return std::popcount(lit ^ shape.ink);
    }).character;
}

// A part's error over a cell of two colours, in units of their distance:
// blended, its variance summed (k (n - k) / n of n samples, k of the
// second colour); in the screen's own colours, the samples not of its
// more common one.
double two_colour_error(int samples, int seconds, CellColours cell_colours)
{
    if (samples == 0) {
        return 0;
    }
    if (cell_colours == CellColours::blended) {
        return static_cast<double>(seconds) * (samples - seconds) / samples;
    }
    return std::min(seconds, samples - seconds);
}

// The colour of a part of a cell of two colours, with so many samples of
// the second (the first for a part of none).
Rgb two_colour_part(Rgb first, Rgb second, int samples, int seconds, CellColours cell_colours)
{
    if (samples == 0) {
        return first;
    }
    if (cell_colours == CellColours::screens_own) {
        return 2 * seconds > samples ? second : first;
    }
    const auto mean = [samples, seconds](std::uint8_t one, std::uint8_t other) {
        return static_cast<std::uint8_t>(
            ((samples - seconds) * one + seconds * other + samples / 2) / samples);
    };
    return Rgb { mean(first.red, second.red), mean(first.green, second.green),
        mean(first.blue, second.blue) };
}

// Most cells have two colours: one popcount a symbol finds its error.
SymbolCell two_colour_cell(const CellSamples& cell, std::span<const Rgb> colours,
    std::span<const SymbolShape> shapes, CellColours cell_colours)
{
    const SampleMask second = cell.samples[1];
    const int seconds = std::popcount(second);
    const SymbolShape* best = &shapes.front();
    int best_inked_seconds = 0;
    double best_error = two_colour_error(cell_samples, seconds, cell_colours);
    for (const SymbolShape& shape : shapes) {
        if (best_error == 0) {
            break;
        }
        const int inked_seconds = std::popcount(second & shape.ink);
        const double error = two_colour_error(shape.inked_samples, inked_seconds, cell_colours)
            + two_colour_error(cell_samples - shape.inked_samples, seconds - inked_seconds, cell_colours);
        if (error < best_error) {
            best = &shape;
            best_inked_seconds = inked_seconds;
            best_error = error;
        }
    }
    const Rgb first = colours[cell.colours[0]];
    const Rgb second_colour = colours[cell.colours[1]];
    const int rest = cell_samples - best->inked_samples;
    const Rgb inked
        = two_colour_part(first, second_colour, best->inked_samples, best_inked_seconds, cell_colours);
    const Rgb behind
        = two_colour_part(first, second_colour, rest, seconds - best_inked_seconds, cell_colours);
    return SymbolCell { best->character, best->inked_samples > 0 ? inked : behind,
        rest > 0 ? behind : inked };
}

SymbolCell fitted_cell(const CellSamples& cell, std::span<const Rgb> colours,
    std::span<const SymbolShape> shapes, CellColours cell_colours)
{
    if (cell_colours == CellColours::terminals_own) {
        return SymbolCell { plain_symbol(cell, shapes), colours.front(), colours.front() };
    }
    if (cell.count == 1) {
        const Rgb only = colours[cell.colours.front()];
        return SymbolCell { shapes.front().character, only, only };
    }
    if (cell.count == 2) {
        return two_colour_cell(cell, colours, shapes, cell_colours);
    }
    const auto part_fit = cell_colours == CellColours::blended ? blended_fit : own_colour_fit;
    Part all { {}, cell_samples };
    for (std::size_t at = 0; at < cell.count; ++at) {
        all.counts[at] = std::popcount(cell.samples[at]);
    }
    SymbolCell best;
    double best_error = 0;
    for (const SymbolShape& shape : shapes) {
        Part inked { {}, shape.inked_samples };
        Part rest { {}, cell_samples - shape.inked_samples };
        for (std::size_t at = 0; at < cell.count; ++at) {
            inked.counts[at] = std::popcount(cell.samples[at] & shape.ink);
            rest.counts[at] = all.counts[at] - inked.counts[at];
        }
        const PartFit ink_fit = part_fit(inked, cell, colours);
        const PartFit rest_fit = part_fit(rest, cell, colours);
        const double error = ink_fit.error + rest_fit.error;
        if (&shape == &shapes.front() || error < best_error) {
            best = SymbolCell { shape.character, inked.samples > 0 ? ink_fit.colour : rest_fit.colour,
                rest.samples > 0 ? rest_fit.colour : ink_fit.colour };
            best_error = error;
        }
        if (best_error == 0) {
            break;
        }
    }
    return best;
}

} // namespace

std::vector<std::string> symbols_rows(const RgbImage& image, int columns, int rows,
    std::span<const LetteredCell> letters, TerminalPicture colours, PictureSymbols symbols)
{
    const NumberedImage numbers = numbered(image);
    const std::size_t colour_count = numbers.colours.size();
    const std::span<const SymbolShape> shapes = symbol_shapes(symbols);
    const CellColours cell_colours = cell_colours_of(colours);
    const auto across = pixel_spans(columns * cell_samples_across, image.width_px);
    const auto down = pixel_spans(rows * cell_samples_down, image.height_px);
    std::vector<SymbolCell> cells;
    cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    // A row of cells' samples, by cell and colour.
    std::vector<SampleMask> row_samples(static_cast<std::size_t>(columns) * colour_count);
    // A line of the samples' pixels: each the first under the line's
    // samples that is not the background, if there is one.
    std::vector<std::uint8_t> line(image.width_px);
    for (int row = 0; row < rows; ++row) {
        std::ranges::fill(row_samples, 0);
        for (int y = 0; y < cell_samples_down; ++y) {
            const auto [top, bottom] = down[static_cast<std::size_t>(row * cell_samples_down + y)];
            std::ranges::fill(line, 0);
            for (int pixel_y = top; pixel_y < bottom; ++pixel_y) {
                const std::uint8_t* const pixels
                    = numbers.numbers.data() + static_cast<std::size_t>(pixel_y) * image.width_px;
                for (std::size_t x = 0; x < line.size(); ++x) {
                    line[x] = line[x] != 0 ? line[x] : pixels[x];
                }
            }
            for (int sample_x = 0; sample_x < columns * cell_samples_across; ++sample_x) {
                const auto [left, right] = across[static_cast<std::size_t>(sample_x)];
                std::uint8_t number = 0;
                for (int x = left; x < right && number == 0; ++x) {
                    number = line[static_cast<std::size_t>(x)];
                }
                const int column = sample_x / cell_samples_across;
                row_samples[static_cast<std::size_t>(column) * colour_count + number]
                    |= sample_bit(sample_x % cell_samples_across, y);
            }
        }
        for (int column = 0; column < columns; ++column) {
            CellSamples cell;
            for (std::size_t colour = 0; colour < colour_count; ++colour) {
                const SampleMask samples
                    = row_samples[static_cast<std::size_t>(column) * colour_count + colour];
                if (samples != 0) {
                    cell.colours[cell.count] = static_cast<std::uint8_t>(colour);
                    cell.samples[cell.count++] = samples;
                }
            }
            cells.push_back(fitted_cell(cell, numbers.colours, shapes, cell_colours));
        }
    }
    return symbol_rows(std::move(cells), columns, rows, letters, colours);
}

namespace {

class SymbolsWriter final : public PictureWriter {
public:
    explicit SymbolsWriter(const WriterSetup& setup) : picture_ { setup.picture }, symbols_ { setup.symbols }
    {
    }

    PictureRows draw(const VideoMemory& display, TerminalSize size) override
    {
        const CellArea area = picture_area(size, picture_);
        const LiftedText lifted = lift_text(display, area.columns, area.rows,
            symbols_ == PictureSymbols::ascii ? ShownCharacters::ascii : ShownCharacters::all);
        return { area,
            symbols_rows(lifted.picture, area.columns, area.rows, lifted.letters, picture_, symbols_) };
    }

private:
    TerminalPicture picture_ { TerminalPicture::symbols_truecolor };
    PictureSymbols symbols_ { PictureSymbols::blocks };
};

} // namespace

std::unique_ptr<PictureWriter> make_symbols_writer(const WriterSetup& setup)
{
    return std::make_unique<SymbolsWriter>(setup);
}

} // namespace vordel::platform
