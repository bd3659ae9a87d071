#include "platform/png_image.h"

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

// Compression costs more than the picture takes to draw at zlib's default;
// the screen's few colours pack small at the fastest level too. For the
// fewest bytes, rows unfiltered: an enlarged row repeats the one above,
// which the compressor finds as well as a filter would, and the rows that
// change pack smaller unfiltered. zlib's default level: the most, 9, saves
// another 3 % for three times the time.
constexpr int fastest_level = 1;
constexpr int smallest_level = 6;

// libpng reports errors by longjmp, so nothing with a destructor may live
// between setjmp and the calls that can fail.
bool encode(const IndexedImage& indices, PngEffort effort, std::vector<std::uint8_t>& bytes)
{
    const std::vector<Rgb>& palette = indices.palette;
    std::array<png_color, 256> colours {};
    for (std::size_t i = 0; i < palette.size() && i < colours.size(); ++i) {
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
    if (effort == PngEffort::smallest) {
        png_set_compression_level(png, smallest_level);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    } else {
        png_set_compression_level(png, fastest_level);
    }
    png_set_IHDR(png, info, indices.width_px, indices.height_px, indices.bit_depth, PNG_COLOR_TYPE_PALETTE,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(std::min<std::size_t>(palette.size(), 256)));
    png_write_info(png, info);
    for (int y = 0; y < indices.height_px; ++y) {
        png_write_row(png, indices.row(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> palette_png(const IndexedImage& image, PngEffort effort)
{
    std::vector<std::uint8_t> bytes;
    if (!encode(image, effort, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace vordel::platform
