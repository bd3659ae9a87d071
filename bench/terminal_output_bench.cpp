// The cost of a terminal frame of a busy graphics screen: building it whole
// (chafa's drawing and the row bytes) for each picture a terminal can show,
// and finding that an unchanged screen needs nothing.
#include "platform/font8x8.h"
#include "platform/terminal/terminal_output.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace vordel::platform;

constexpr TerminalSize terminal { 120, 40, 1200, 800 };
constexpr const char* environment[] = { "TERM=xterm-256color", "COLORTERM=truecolor", nullptr };

// About as many white points as the picture has, and a caption.
Display busy_screen(unsigned seed)
{
    Display display;
    display.display_mode = 4;
    display.frame_buffer.reset(320, 200);
    std::mt19937 random { seed };
    for (int point = 0; point < 20000; ++point) {
        display.frame_buffer.set(static_cast<int>(random() % 320), 16 + static_cast<int>(random() % 160), 3);
    }
    int column = 0;
    for (const char character : std::string_view { "PRESS ANY KEY TO CONTINUE" }) {
        const Glyph& pattern = glyph(static_cast<std::uint8_t>(character));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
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
    const auto picture = static_cast<TerminalPicture>(state.range(0));
    TerminalOutput output { picture, false, environment };
    const Display screens[] = { busy_screen(1), busy_screen(2) };
    std::size_t bytes = 0;
    std::size_t frame = 0;
    for (auto _ : state) {
        output.forget();
        bytes += output.frame(screens[++frame % 2], terminal).size();
    }
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(whole_frame)
    ->ArgName("picture")
    ->Arg(static_cast<int>(TerminalPicture::kitty))
    ->Arg(static_cast<int>(TerminalPicture::sixel))
    ->Arg(static_cast<int>(TerminalPicture::symbols_truecolor))
    ->Arg(static_cast<int>(TerminalPicture::symbols_256))
    ->Arg(static_cast<int>(TerminalPicture::symbols_16))
    ->Unit(benchmark::kMillisecond);

void unchanged_frame(benchmark::State& state)
{
    TerminalOutput output { TerminalPicture::symbols_truecolor, false, environment };
    const Display screen = busy_screen(1);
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
