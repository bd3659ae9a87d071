// The cost of a terminal frame of a busy graphics screen: building it whole
// (chafa's drawing, or the braille drawn here, and the row bytes) for each
// picture a terminal can show at 120 x 40 and 160 x 50 cells, and finding
// that an unchanged screen needs nothing.
#include "platform/font8x8.h"
#include "platform/terminal/terminal_output.h"

#include <benchmark/benchmark.h>
#include <random>
#include <utility>

namespace {

using namespace vordel::platform;

// Cells of 10 x 20 pixels.
constexpr TerminalSize terminal { 120, 40, 1200, 800 };

// 160 x 50 cells give 1600 x 1000 pixels. The pixel sizes must fit 16 bits too, which limits
// columns to 6553 and rows to 3276.
TerminalSize sized(std::int64_t columns, std::int64_t rows)
{
    return TerminalSize { static_cast<std::uint16_t>(columns), static_cast<std::uint16_t>(rows),
        static_cast<std::uint16_t>(columns * 10), static_cast<std::uint16_t>(rows * 20) };
}
// Handed to TerminalOutput as its environment; the null pointer ends the list.
constexpr const char* environment[] = { "TERM=xterm-256color", "COLORTERM=truecolor", nullptr };

// About as many white points as the picture has, and a caption.
VideoMemory busy_screen(unsigned seed)
{
    VideoMemory display;
    display.display_mode = 4;
    display.frame_buffer.reset(320, 200);
    // A fixed seed repeats the same points from run to run, so timings stay comparable.
    std::mt19937 random { seed };
    for (int point = 0; point < 20000; ++point) {
        // Points fall in rows 16 to 175, clear of the caption from row 176 down. The 20000 draws
        // share 51200 positions and some coincide, so fewer pixels, roughly 16600, end up lit.
        display.frame_buffer.set(static_cast<int>(random() % 320), 16 + static_cast<int>(random() % 160), 3);
    }
    int column = 0;
    for (const char character : std::string_view { "PRESS ANY KEY TO CONTINUE" }) {
        const Glyph& pattern = glyph(static_cast<std::uint8_t>(character));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Bit 7 of a pattern row is the leftmost pixel, hence the shift by 7 - x. The 25
                // characters take 200 of the 320 columns.
                display.frame_buffer.set(
                    column * 8 + x, 176 + y, ((pattern[y] >> (7 - x)) & 1U) != 0 ? 3 : 0);
            }
        }
        ++column;
    }
    return display;
}

void whole_frame(benchmark::State& state)
{
    // The four ranges arrive in the order each_form passes them: picture, symbols, columns, rows.
    // The first two are enum values carried as integers.
    const auto picture = static_cast<TerminalPicture>(state.range(0));
    const auto symbols = static_cast<PictureSymbols>(state.range(1));
    const TerminalSize size = sized(state.range(2), state.range(3));
    TerminalOutput output { picture, false, environment, symbols };
    // Two seeds give different points under the same caption, so consecutive frames never show the
    // same screen.
    const VideoMemory screens[] = { busy_screen(1), busy_screen(2) };
    std::size_t bytes = 0;
    std::size_t frame = 0;
    for (auto _ : state) {
        // Drops what the output remembers of the last frame, so each iteration pays for a whole
        // one.
        output.forget();
        bytes += output.frame(screens[++frame % 2], size).size();
    }
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void each_form(benchmark::internal::Benchmark* benchmark)
{
    struct Form {
        TerminalPicture picture;
        PictureSymbols symbols;
    };
    constexpr Form forms[] = {
        { TerminalPicture::kitty, PictureSymbols::blocks },
        { TerminalPicture::sixel, PictureSymbols::blocks },
        { TerminalPicture::iterm, PictureSymbols::blocks },
        { TerminalPicture::symbols_truecolor, PictureSymbols::blocks },
        { TerminalPicture::symbols_256, PictureSymbols::blocks },
        { TerminalPicture::symbols_16, PictureSymbols::blocks },
        { TerminalPicture::symbols_plain, PictureSymbols::blocks },
        { TerminalPicture::symbols_truecolor, PictureSymbols::braille },
        { TerminalPicture::symbols_256, PictureSymbols::braille },
        { TerminalPicture::symbols_plain, PictureSymbols::braille },
        { TerminalPicture::symbols_truecolor, PictureSymbols::ascii },
    };
    benchmark->ArgNames({ "picture", "symbols", "columns", "rows" });
    // Eleven forms at two sizes register 22 benchmarks.
    for (const auto [columns, rows] : { std::pair { 120, 40 }, std::pair { 160, 50 } }) {
        for (const Form form : forms) {
            benchmark->Args(
                { static_cast<int>(form.picture), static_cast<int>(form.symbols), columns, rows });
        }
    }
}
BENCHMARK(whole_frame)->Apply(each_form)->Unit(benchmark::kMillisecond);

void unchanged_frame(benchmark::State& state)
{
    TerminalOutput output { TerminalPicture::symbols_truecolor, false, environment };
    const VideoMemory screen = busy_screen(1);
    // The first frame is drawn before timing starts. The loop then passes the same screen without
    // forget, so it measures only the finding that nothing has changed.
    benchmark::DoNotOptimize(output.frame(screen, terminal));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += output.frame(screen, terminal).size();
    }
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(unchanged_frame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
