#pragma once

#include "app/grid_walk.h"
#include "bench/bare_arithmetic.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace vordel::bench {

// The picture's walk with the same arithmetic as the program but none of
// its services: raw extended operations, stores by cast, quiet compares.
template <class Plot>
void bare_walk(Plot&& plot)
{
    float x = app::grid::first_x;
    float y = app::grid::first_y;
    for (;;) {
        if (std::isgreaterequal(y, app::grid::limit)) {
            x = static_cast<float>(static_cast<long double>(x) + app::grid::step);
            y = app::grid::column_start_y;
        }
        y = static_cast<float>(static_cast<long double>(y) + app::grid::step);
        if (std::isgreater(x, app::grid::limit)) {
            return;
        }
        const long double sum = bare_power(x, app::grid::square) + bare_power(y, app::grid::square);
        const auto log_r2 = static_cast<float>(bare_log(sum));
        const auto angle = static_cast<float>(bare_atan(static_cast<long double>(y) / x));
        plot(log_r2, angle);
    }
}

// The world-to-pixel mapping of the picture's window and the pixel store,
// into a plain 320 x 200 array.
inline bool bare_plot(std::vector<std::uint8_t>& pixels, float log_r2, float angle)
{
    constexpr long double x_min = -5;
    constexpr long double y_max = 2;
    constexpr long double scale_x = 53.166666666666664;
    constexpr long double scale_y = 49.75;
    const long column = std::lrint((log_r2 - x_min) * scale_x);
    const long row = -std::lrint((angle - y_max) * scale_y);
    if (column < 0 || column > 319 || row < 0 || row > 199) {
        return false;
    }
    pixels[static_cast<std::size_t>(row) * 320 + static_cast<std::size_t>(column)] = 3;
    return true;
}

// The whole picture; gives the number of points drawn.
inline int bare_picture(std::vector<std::uint8_t>& pixels)
{
    int drawn = 0;
    bare_walk([&](float log_r2, float angle) { drawn += bare_plot(pixels, log_r2, angle) ? 1 : 0; });
    return drawn;
}

} // namespace vordel::bench
