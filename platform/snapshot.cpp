#include "platform/snapshot.h"

#include "platform/render.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <string>

namespace vordel::platform {

namespace {

// What could not be written is said when the process ends, after the
// terminal is given back: on a terminal's own screen it would vanish with it.
std::string& unsaid()
{
    static std::string lines;
    return lines;
}

void say_unsaid() { std::fputs(unsaid().c_str(), stderr); }

void say_not_written(const char* path, const std::string& why)
{
    if (unsaid().empty()) {
        std::atexit(say_unsaid);
    }
    unsaid() += "vordel: snapshot " + std::string { path } + " not written: " + why + "\n";
}

// libpng's own messages would say the same again; the failure is reported
// above, once.
[[noreturn]] void png_failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warned(png_structp, png_const_charp) { }

// libpng reports errors by longjmp; nothing with a destructor may live
// between setjmp and the calls that can fail.
bool write_png(std::FILE* file, const RgbImage& image)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width_px, image.height_px, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    static_assert(sizeof(Rgb) == 3, "rows are written as packed RGB triples");
    for (int y = 0; y < image.height_px; ++y) {
        const Rgb* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width_px;
        png_write_row(png, reinterpret_cast<png_const_bytep>(row));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void write_snapshot(const Display& display, const char* path)
{
    const RgbImage image = render_rgb(display);
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        say_not_written(path, std::strerror(errno));
        return;
    }
    const bool written = write_png(file, image);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        say_not_written(path, "write failed");
    }
}

} // namespace vordel::platform
