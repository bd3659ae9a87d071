/*
 * Measures what the screen services cost beside bare code that writes into a byte buffer. One pair
 * of benchmarks plots points collected beforehand, so only the plotting is timed; the other pair
 * times the whole grid walk with its plotting. The two service benchmarks must set up the host and
 * the screen before their first plot, while the bare ones need only their buffer.
 */
#include "app/grid_walk.h"
#include "bench/bare_picture.h"
#include "frame/startup.h"
#include "platform/display.h"
#include "screen/graphics.h"
#include "support/test_host.h"

#include <benchmark/benchmark.h>

namespace vordel::bench {
namespace {

void no_program() { }

constexpr runtime::ModuleDescriptor bench_module { .module_name = { 'B', 'E', 'N', 'C', 'H', ' ', ' ', ' ' },
    .entry = no_program };

// The picture program's screen on the recording host.
void picture_screen(platform::TestHost& host)
{
    platform::install_host(host);
    runtime::start_up(bench_module);
    screen::set_screen_mode({ 1 });
    // The corners span x from -5 to 1 and y from -2 to 2; log_r2 is plotted along x and angle
    // along y.
    screen::set_world_window({ -5, 2 }, { 1, -2 }, screen::WorldOrdinates::grow_upward);
}

std::vector<screen::WorldPoint> picture_points()
{
    std::vector<screen::WorldPoint> points;
    app::GridVariables v;
    app::walk_grid(v, [&](const app::GridVariables& p) { points.push_back({ p.log_r2, p.angle }); });
    return points;
}

void plot_point_service(benchmark::State& state)
{
    platform::TestHost host;
    picture_screen(host);
    const auto points = picture_points();
    for (auto _ : state) {
        for (const screen::WorldPoint& point : points) {
            screen::plot_point(point, 15);
        }
    }
    // Counts points, not passes, so the library's rate is points per second and compares directly
    // with plot_point_bare.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(plot_point_service);

void plot_point_bare(benchmark::State& state)
{
    const auto points = picture_points();
    std::vector<std::uint8_t> pixels(320 * 200);
    for (auto _ : state) {
        for (const screen::WorldPoint& point : points) {
            bare_plot(pixels, point.x, point.y);
        }
        // Makes the buffer count as used, so the compiler cannot drop the stores.
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(plot_point_bare);

void grid_walk_services(benchmark::State& state)
{
    platform::TestHost host;
    picture_screen(host);
    for (auto _ : state) {
        // Fresh variables in each iteration, so every walk starts from the same state.
        app::GridVariables v;
        app::walk_grid(v, [](const app::GridVariables& p) {
            screen::plot_point(screen::WorldPoint { p.log_r2, p.angle }, 15);
        });
    }
}
BENCHMARK(grid_walk_services);

void grid_walk_bare(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels(320 * 200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_picture(pixels));
    }
}
BENCHMARK(grid_walk_bare);

} // namespace
} // namespace vordel::bench

BENCHMARK_MAIN();
