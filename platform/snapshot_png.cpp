#include "platform/snapshot_png.h"

#include "platform/snapshot_image.h"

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
// the screen's few colours pack small at the fastest level too.
constexpr int compression_level = 1;

// The PNG, in memory: the file is written only once the picture is whole.
// A palette image of the mode's colours; libpng reports errors by longjmp,
// so nothing with a destructor may live between setjmp and the calls that
// can fail.
bool encode_png(const IndexedImage& indices, std::vector<std::uint8_t>& bytes)
{
    const std::vector<Rgb>& palette = indices.palette;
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
        png_write_row(png, indices.row(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> snapshot_png(const VideoMemory& screen, PixelBlock block)
{
    const std::optional<IndexedImage> indices = indexed_image(screen, block);
    std::vector<std::uint8_t> bytes;
    if (!indices || !encode_png(*indices, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace vordel::platform
