#include "platform/terminal/sixel_picture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vordel::platform {

namespace {

constexpr int band_rows = 6;
constexpr char first_sixel = '?'; // no pixel of the six set
// A run of the same sixel this long or longer is written as a count.
constexpr int shortest_counted_run = 4;

// A colour register holds each channel in whole percents.
int percent(std::uint8_t channel)
{
    return (channel * 100 + 127) / 255;
}

// The image's colours in the order first met, and each pixel's number among
// them.
struct NumberedColours {
    std::vector<Rgb> colours;
    std::vector<std::uint8_t> numbers; // by pixel, row after row
};

NumberedColours numbered(const RgbImage& image)
{
    NumberedColours out;
    out.numbers.reserve(image.pixels.size());
    for (const Rgb pixel : image.pixels) {
        auto found = std::find(out.colours.begin(), out.colours.end(), pixel);
        if (found == out.colours.end()) {
            out.colours.push_back(pixel);
            found = out.colours.end() - 1;
        }
        out.numbers.push_back(static_cast<std::uint8_t>(found - out.colours.begin()));
    }
    return out;
}

void append_run(std::string& bytes, char sixel, int length)
{
    if (length >= shortest_counted_run) {
        bytes += '!';
        bytes += std::to_string(length);
        bytes += sixel;
    } else {
        bytes.append(static_cast<std::size_t>(length), sixel);
    }
}

// One colour's pixels in a band, as sixels run-length coded; trailing
// empty sixels are left out.
void append_colour_row(std::string& bytes, const std::vector<std::uint8_t>& sixels)
{
    std::size_t end = sixels.size();
    while (end > 0 && sixels[end - 1] == 0) {
        --end;
    }
    for (std::size_t x = 0; x < end;) {
        std::size_t run = x + 1;
        while (run < end && sixels[run] == sixels[x]) {
            ++run;
        }
        append_run(bytes, static_cast<char>(first_sixel + sixels[x]), static_cast<int>(run - x));
        x = run;
    }
}

class SixelWriter final : public PictureWriter {
public:
    explicit SixelWriter(const WriterSetup& setup) : limit_ { setup.sixel_limit } { }

    PictureRows draw(const VideoMemory& display, TerminalSize size) override
    {
        const CellPixels cell = cell_pixels(size);
        const CellArea area = picture_area(size, TerminalPicture::sixel, limit_);
        return { area,
            { sixel_picture(render_rgb(display), area.columns * cell.width, area.rows * cell.height) } };
    }

private:
    PixelLimit limit_ { unanswered_sixel_limit };
};

} // namespace

std::unique_ptr<PictureWriter> make_sixel_writer(const WriterSetup& setup)
{
    return std::make_unique<SixelWriter>(setup);
}

std::string sixel_picture(const RgbImage& image, int width, int height)
{
    const NumberedColours colours = numbered(image);
    if (image.pixels.empty() || colours.colours.size() > 256 || width <= 0 || height <= 0) {
        return {};
    }
    // The image's column and row under each pixel of the picture.
    std::vector<int> source_x(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        source_x[static_cast<std::size_t>(x)] = x * image.width_px / width;
    }
    // Aspect 1:1 and a background left as it is; then the size, exact.
    std::string bytes = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(height);
    for (std::size_t i = 0; i < colours.colours.size(); ++i) {
        const Rgb colour = colours.colours[i];
        bytes += '#' + std::to_string(i) + ";2;" + std::to_string(percent(colour.red)) + ';'
            + std::to_string(percent(colour.green)) + ';' + std::to_string(percent(colour.blue));
    }
    std::vector<std::vector<std::uint8_t>> sixels(
        colours.colours.size(), std::vector<std::uint8_t>(static_cast<std::size_t>(width)));
    for (int top = 0; top < height; top += band_rows) {
        for (auto& row : sixels) {
            std::fill(row.begin(), row.end(), 0);
        }
        const int rows = std::min(band_rows, height - top);
        for (int r = 0; r < rows; ++r) {
            const std::size_t source_row
                = static_cast<std::size_t>((top + r) * image.height_px / height) * image.width_px;
            for (int x = 0; x < width; ++x) {
                const std::uint8_t number = colours.numbers[source_row
                    + static_cast<std::size_t>(source_x[static_cast<std::size_t>(x)])];
                sixels[number][static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1U << r);
            }
        }
        bool first_in_band = true;
        for (std::size_t number = 0; number < sixels.size(); ++number) {
            if (std::all_of(
                    sixels[number].begin(), sixels[number].end(), [](std::uint8_t s) { return s == 0; })) {
                continue;
            }
            // Each colour after the first goes back over the band.
            if (!first_in_band) {
                bytes += '$';
            }
            first_in_band = false;
            bytes += '#' + std::to_string(number);
            append_colour_row(bytes, sixels[number]);
        }
        if (top + band_rows < height) {
            bytes += '-';
        }
    }
    bytes += "\x1b\\";
    return bytes;
}

} // namespace vordel::platform
