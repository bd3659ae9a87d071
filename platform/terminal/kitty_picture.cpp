#include "platform/terminal/kitty_picture.h"

#include "platform/png_image.h"
#include "platform/render.h"

#include <array>
#include <string_view>

namespace vordel::platform {

namespace {

// Kitty keeps its images apart from the text: they go only when deleted.
// Quiet, so that no answer comes back as key presses.
constexpr std::string_view delete_images = "\x1b_Ga=d,d=A,q=2\x1b\\";

// Kitty takes a payload in pieces of at most this many base64 bytes.
constexpr std::size_t chunk_bytes = 4096;

constexpr std::string_view base64_digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        const std::uint32_t group = (std::uint32_t { bytes[at] } << 16U)
            | (left > 1 ? std::uint32_t { bytes[at + 1] } << 8U : 0U) | (left > 2 ? bytes[at + 2] : 0U);
        text += base64_digits[(group >> 18U) & 0x3FU];
        text += base64_digits[(group >> 12U) & 0x3FU];
        text += left > 1 ? base64_digits[(group >> 6U) & 0x3FU] : '=';
        text += left > 2 ? base64_digits[group & 0x3FU] : '=';
    }
    return text;
}

// The colours of the mode that the screen shows, each with its number in
// the screen: a picture in two of them packs in half the bits.
struct UsedColours {
    std::vector<Rgb> palette;
    std::array<std::uint8_t, 256> number_of {}; // by the screen's colour number
};

UsedColours used_colours(const VideoMemory& display)
{
    const std::vector<Rgb> mode_colours = mode_palette(display);
    std::array<bool, 256> used {};
    for (const std::uint8_t number : display.frame_buffer.pixels()) {
        used[number] = true;
    }
    UsedColours colours;
    for (std::size_t number = 0; number < mode_colours.size(); ++number) {
        if (used[number]) {
            colours.number_of[number] = static_cast<std::uint8_t>(colours.palette.size());
            colours.palette.push_back(mode_colours[number]);
        }
    }
    return colours;
}

// The screen at exactly width x height pixels, each of its pixels repeated
// over its share of them: whole pixels, nothing blended.
std::optional<IndexedImage> enlarged(
    const VideoMemory& display, const UsedColours& colours, int width, int height)
{
    const FrameBuffer& frame = display.frame_buffer;
    std::vector<int> source_x(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        source_x[static_cast<std::size_t>(x)] = x * frame.width_px() / width;
    }
    return packed(colours.palette, width, height, [&](int x, int y) {
        return std::size_t {
            colours.number_of[frame.at(source_x[static_cast<std::size_t>(x)], y * frame.height_px() / height)]
        };
    });
}

// The image placed over its cells, the cursor left where it was: a PNG
// payload sent in pieces, each but the last saying that more follow.
std::string image_sequence(const std::vector<std::uint8_t>& png, const CellArea& area)
{
    const std::string payload = base64(png);
    const std::string first = "\x1b_Ga=T,f=100,q=2,C=1,c=" + std::to_string(area.columns)
        + ",r=" + std::to_string(area.rows) + ',';
    std::string bytes;
    for (std::size_t at = 0;; at += chunk_bytes) {
        const bool last = at + chunk_bytes >= payload.size();
        bytes += at == 0 ? first : std::string { "\x1b_G" };
        bytes += last ? "m=0;" : "m=1;";
        bytes.append(payload, at, chunk_bytes);
        bytes += "\x1b\\";
        if (last) {
            return bytes;
        }
    }
}

// The picture at the exact pixel size of its cells, so that kitty shows it
// as sent; a terminal that tells no pixel size gets it at the assumed one,
// which kitty fits to the cells.
class KittyWriter final : public PictureWriter {
public:
    PictureRows draw(const VideoMemory& display, TerminalSize size) override
    {
        const CellArea area = picture_area(size, TerminalPicture::kitty);
        const CellPixels cell = cell_pixels(size);
        const UsedColours colours = used_colours(display);
        const std::optional<IndexedImage> image
            = enlarged(display, colours, area.columns * cell.width, area.rows * cell.height);
        const auto png = image ? palette_png(*image, PngEffort::smallest) : std::nullopt;
        if (!png) {
            return { area, { std::string {} } };
        }
        // A new image goes over the old one, which would stay otherwise.
        return { area, { std::string { delete_images } + image_sequence(*png, area) } };
    }

    std::string_view removal() const override { return delete_images; }
};

} // namespace

std::unique_ptr<PictureWriter> make_kitty_writer(const WriterSetup&)
{
    return std::make_unique<KittyWriter>();
}

} // namespace vordel::platform
