#include "platform/snapshot_png.h"

#include "platform/render.h"

#include <algorithm>
#include <array>
#include <new>
#include <png.h>

namespace vordel::platform {

namespace {

// libpng's own messages would say the same again; the failure is reported
// once, by the caller.
[[noreturn]] void png_failed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}
void png_warned(png_structp, png_const_charp) { }

void png_append(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    try {
        bytes->insert(bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        // No exception may cross libpng's C frames.
        png_error(png, "out of memory");
    }
}
void png_flushed(png_structp) { }

// The screen as rows of palette indices at the mode's own bit depth (2 bits
// for mode 1), packed as PNG packs them: the first pixel in the high bits.
// Empty when a pixel is none of the mode's colours.
struct IndexedImage {
    int width_px { 0 };
    int height_px { 0 };
    int bit_depth { 8 };
    std::size_t stride { 0 }; // bytes a row
    std::vector<std::uint8_t> rows;
};

// Colour numbers below `colours`, packed at the fewest bits that hold them,
// each row's from the high bits down; none when a number is out of range.
template <class NumberAt>
std::optional<IndexedImage> packed(int width_px, int height_px, std::size_t colours, NumberAt number_at)
{
    IndexedImage out;
    out.width_px = width_px;
    out.height_px = height_px;
    out.bit_depth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    const int per_byte = 8 / out.bit_depth;
    out.stride = (static_cast<std::size_t>(width_px) + per_byte - 1) / per_byte;
    out.rows.assign(out.stride * static_cast<std::size_t>(height_px), 0);
    const int first_shift = 8 - out.bit_depth;
    for (int y = 0; y < height_px; ++y) {
        std::uint8_t* byte = out.rows.data() + static_cast<std::size_t>(y) * out.stride;
        int shift = first_shift;
        for (int x = 0; x < width_px; ++x) {
            const std::size_t number = number_at(x, y);
            if (number >= colours) {
                return std::nullopt;
            }
            *byte = static_cast<std::uint8_t>(*byte | number << shift);
            if (shift == 0) {
                shift = first_shift;
                ++byte;
            } else {
                shift -= out.bit_depth;
            }
        }
    }
    return out;
}

// A graphics screen holds its colour numbers already; a text screen's
// pixels are found among its colours from its rendering.
std::optional<IndexedImage> indexed(const VideoMemory& screen, const std::vector<Rgb>& palette)
{
    if (screen.info().graphics) {
        const FrameBuffer& frame = screen.frame_buffer;
        return packed(frame.width_px(), frame.height_px(), palette.size(),
            [&](int x, int y) { return std::size_t { frame.at(x, y) & 3U }; });
    }
    const RgbImage image = render_rgb(screen);
    // Neighbours mostly share a colour: the last one found is tried first.
    auto found = palette.begin();
    return packed(image.width_px, image.height_px, palette.size(), [&](int x, int y) {
        const Rgb colour = image.at(x, y);
        if (found == palette.end() || *found != colour) {
            found = std::find(palette.begin(), palette.end(), colour);
        }
        return static_cast<std::size_t>(found - palette.begin());
    });
}

// Compression costs more than the picture takes to draw at zlib's default;
// the screen's few colours pack small at the fastest level too.
constexpr int compression_level = 1;

// The PNG, in memory: the file is written only once the picture is whole.
// A palette image of the mode's colours; libpng reports errors by longjmp,
// so nothing with a destructor may live between setjmp and the calls that
// can fail.
bool encode_png(
    const std::vector<Rgb>& palette, const IndexedImage& indices, std::vector<std::uint8_t>& bytes)
{
    std::array<png_color, 256> colours {};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colours[i] = png_color { palette[i].red, palette[i].green, palette[i].blue };
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, png_append, png_flushed);
    png_set_compression_level(png, compression_level);
    png_set_IHDR(png, info, indices.width_px, indices.height_px, indices.bit_depth, PNG_COLOR_TYPE_PALETTE,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < indices.height_px; ++y) {
        png_write_row(png, indices.rows.data() + static_cast<std::size_t>(y) * indices.stride);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> snapshot_png(const VideoMemory& screen)
{
    const std::vector<Rgb> palette = mode_palette(screen);
    const std::optional<IndexedImage> indices = indexed(screen, palette);
    std::vector<std::uint8_t> bytes;
    if (!indices || !encode_png(palette, *indices, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace vordel::platform
