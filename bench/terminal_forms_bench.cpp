// Every form of the terminal's picture, and those written here beside
// chafa's for the same picture on the same cells: the kitty image (a PNG of
// the screen's colours at the cells' exact size, against chafa's raw RGBA of
// about the screen's size), braille (each pixel its own dots where they
// fit, against chafa's braille symbols fitted to the 4:3 area), and blocks
// and ASCII (symbols fitted to 8 x 8 samples of each cell, against chafa's
// own fitting of the same symbols). Each frame is built whole, from the
// program's own picture (the pinned fixture); the CPU time counts chafa's
// drawing threads too. bench/terminal_forms.py prints the ratios.
//   vordel_terminal_forms_bench PICTURE.png
#include "platform/render.h"
#include "platform/terminal/terminal_output.h"

#include <benchmark/benchmark.h>
#include <chafa.h>
#include <cstdio>
#include <memory>
#include <png.h>
#include <string>

namespace {

using namespace vordel::platform;

constexpr const char* environment[] = { "TERM=xterm-kitty", "COLORTERM=truecolor", "LANG=C.UTF-8", nullptr };

// Cells of 10 x 20 pixels, as the terminal tells them.
TerminalSize sized(std::int64_t columns, std::int64_t rows)
{
    return TerminalSize { static_cast<std::uint16_t>(columns), static_cast<std::uint16_t>(rows),
        static_cast<std::uint16_t>(columns * 10), static_cast<std::uint16_t>(rows * 20) };
}

VideoMemory picture_display;

// The pinned picture in mode 4 with palette 1: black and white.
bool load_picture(const char* path)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_GRAY;
    std::vector<png_byte> grey(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr) == 0) {
        return false;
    }
    picture_display.display_mode = 4;
    picture_display.frame_buffer.reset(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < static_cast<int>(image.height); ++y) {
        for (int x = 0; x < static_cast<int>(image.width); ++x) {
            picture_display.frame_buffer.set(
                x, y, grey[static_cast<std::size_t>(y) * image.width + x] > 127 ? 3 : 0);
        }
    }
    return true;
}

void report(benchmark::State& state, std::size_t bytes)
{
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

// A frame of the project's own writer of the form, built whole.
void own_frame(benchmark::State& state, TerminalPicture picture, PictureSymbols symbols)
{
    const TerminalSize size = sized(state.range(0), state.range(1));
    TerminalOutput output { picture, false, environment, symbols };
    std::size_t bytes = 0;
    for (auto _ : state) {
        output.forget();
        bytes += output.frame(picture_display, size).size();
    }
    report(state, bytes);
}

template <auto release>
struct Release {
    template <class Object>
    void operator()(Object* object) const
    {
        release(object);
    }
};

// How much of its work chafa is left: all it does by default, or the
// least that draws symbols (the image at its working size of 8 x 8 pixels
// a cell, one thread, the least search, no dithering or preprocessing).
enum class ChafaWork : std::uint8_t { as_it_chooses = 0, least = 1 };
constexpr int chafa_pixels_per_cell = 8;

// Chafa's drawing of the same picture on the same cells: its kitty image
// of about the screen's size, repeated to it, or its symbols.
void chafa_frame(benchmark::State& state, ChafaPixelMode pixel_mode, ChafaSymbolTags tags,
    ChafaWork work = ChafaWork::as_it_chooses)
{
    const TerminalSize size = sized(state.range(0), state.range(1));
    const bool pixels = pixel_mode != CHAFA_PIXEL_MODE_SYMBOLS;
    const bool least = work == ChafaWork::least;
    const CellArea area
        = picture_area(size, pixels ? TerminalPicture::kitty : TerminalPicture::symbols_truecolor);
    const RgbImage rgb = render_rgb(picture_display);
    const int cell_width = pixels ? (rgb.width_px + area.columns / 2) / area.columns : 10;
    const int cell_height = pixels ? (rgb.height_px + area.rows / 2) / area.rows : 20;
    const int drawn_width = pixels ? area.columns * cell_width
        : least                    ? area.columns * chafa_pixels_per_cell
                                   : rgb.width_px;
    const int drawn_height = pixels ? area.rows * cell_height
        : least                     ? area.rows * chafa_pixels_per_cell
                                    : rgb.height_px;
    RgbImage drawn { static_cast<std::uint16_t>(drawn_width), static_cast<std::uint16_t>(drawn_height), {} };
    for (int y = 0; y < drawn.height_px; ++y) {
        for (int x = 0; x < drawn.width_px; ++x) {
            drawn.pixels.push_back(
                rgb.at(x * rgb.width_px / drawn.width_px, y * rgb.height_px / drawn.height_px));
        }
    }
    const std::unique_ptr<ChafaCanvasConfig, Release<chafa_canvas_config_unref>> config {
        chafa_canvas_config_new()
    };
    chafa_canvas_config_set_geometry(config.get(), area.columns, area.rows);
    chafa_canvas_config_set_cell_geometry(config.get(), cell_width, cell_height);
    chafa_canvas_config_set_pixel_mode(config.get(), pixel_mode);
    chafa_canvas_config_set_canvas_mode(config.get(), CHAFA_CANVAS_MODE_TRUECOLOR);
    const std::unique_ptr<ChafaSymbolMap, Release<chafa_symbol_map_unref>> symbols { chafa_symbol_map_new() };
    chafa_symbol_map_add_by_tags(symbols.get(), tags);
    chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
    if (least) {
        chafa_canvas_config_set_work_factor(config.get(), 0.0F);
        chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
        chafa_canvas_config_set_preprocessing_enabled(config.get(), FALSE);
    }
    chafa_set_n_threads(least ? 1 : -1);
    const std::unique_ptr<ChafaCanvas, Release<chafa_canvas_unref>> canvas { chafa_canvas_new(config.get()) };
    ChafaTermDb* database = chafa_term_db_get_default();
    const std::unique_ptr<ChafaTermInfo, Release<chafa_term_info_unref>> term { chafa_term_db_detect(
        database, const_cast<gchar**>(environment)) };
    std::size_t bytes = 0;
    for (auto _ : state) {
        chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8,
            reinterpret_cast<const guint8*>(drawn.pixels.data()), drawn.width_px, drawn.height_px,
            drawn.width_px * 3);
        GString* printed = chafa_canvas_print(canvas.get(), term.get());
        bytes += printed->len;
        g_string_free(printed, TRUE);
    }
    report(state, bytes);
}

void kitty_own(benchmark::State& state)
{
    own_frame(state, TerminalPicture::kitty, PictureSymbols::blocks);
}
void kitty_chafa(benchmark::State& state)
{
    chafa_frame(state, CHAFA_PIXEL_MODE_KITTY, CHAFA_SYMBOL_TAG_SPACE);
}
void braille_own(benchmark::State& state)
{
    own_frame(state, TerminalPicture::symbols_truecolor, PictureSymbols::braille);
}
void braille_chafa(benchmark::State& state)
{
    chafa_frame(state, CHAFA_PIXEL_MODE_SYMBOLS,
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BRAILLE | CHAFA_SYMBOL_TAG_SPACE));
}
void blocks_own(benchmark::State& state)
{
    own_frame(state, TerminalPicture::symbols_truecolor, PictureSymbols::blocks);
}
void blocks_chafa(benchmark::State& state)
{
    chafa_frame(state, CHAFA_PIXEL_MODE_SYMBOLS,
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
}
void blocks_chafa_least(benchmark::State& state)
{
    chafa_frame(state, CHAFA_PIXEL_MODE_SYMBOLS,
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE), ChafaWork::least);
}
void blocks_16_own(benchmark::State& state)
{
    own_frame(state, TerminalPicture::symbols_16, PictureSymbols::blocks);
}
void blocks_plain_own(benchmark::State& state)
{
    own_frame(state, TerminalPicture::symbols_plain, PictureSymbols::blocks);
}
void ascii_own(benchmark::State& state)
{
    own_frame(state, TerminalPicture::symbols_truecolor, PictureSymbols::ascii);
}
void ascii_chafa(benchmark::State& state)
{
    chafa_frame(state, CHAFA_PIXEL_MODE_SYMBOLS,
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_ASCII | CHAFA_SYMBOL_TAG_SPACE));
}
void sixel_own(benchmark::State& state)
{
    own_frame(state, TerminalPicture::sixel, PictureSymbols::blocks);
}
void iterm_own(benchmark::State& state)
{
    own_frame(state, TerminalPicture::iterm, PictureSymbols::blocks);
}
void text_own(benchmark::State& state)
{
    own_frame(state, TerminalPicture::none, PictureSymbols::ascii);
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({ "columns", "rows" })->Args({ 120, 40 })->Args({ 160, 50 })->Args({ 200, 62 });
    benchmark->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(kitty_own)->Apply(sizes);
BENCHMARK(kitty_chafa)->Apply(sizes);
BENCHMARK(braille_own)->Apply(sizes);
BENCHMARK(braille_chafa)->Apply(sizes);
BENCHMARK(blocks_own)->Apply(sizes);
BENCHMARK(blocks_chafa)->Apply(sizes);
BENCHMARK(blocks_chafa_least)->Apply(sizes);
BENCHMARK(blocks_16_own)->Apply(sizes);
BENCHMARK(blocks_plain_own)->Apply(sizes);
BENCHMARK(ascii_own)->Apply(sizes);
BENCHMARK(ascii_chafa)->Apply(sizes);
BENCHMARK(sixel_own)->Apply(sizes);
BENCHMARK(iterm_own)->Apply(sizes);
BENCHMARK(text_own)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2 || !load_picture(argv[1])) {
        std::fputs("usage: vordel_terminal_forms_bench PICTURE.png [--benchmark_...]\n", stderr);
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
