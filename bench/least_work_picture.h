#pragma once

#include "app/grid_walk.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace vordel::bench {

// The least work that gives the picture's pixels: the same single-precision
// walk, but the mapping in plain double arithmetic and the library's own
// functions (no power through logarithms, no extended reals, no checks).
// It is the yardstick of what the picture costs at all.
using LeastWorkPixels = std::array<std::uint8_t, 320 * 200>;

inline int least_work_picture(LeastWorkPixels& pixels)
{
    int drawn = 0;
    float x = app::grid::first_x;
    float y = app::grid::first_y;
    for (;;) {
        if (y >= app::grid::limit) {
            x = static_cast<float>(static_cast<double>(x) + app::grid::step);
            y = app::grid::column_start_y;
        }
        y = static_cast<float>(static_cast<double>(y) + app::grid::step);
        if (x > app::grid::limit) {
            return drawn;
        }
        const double xd = x;
        const double yd = y;
        const auto log_r2 = static_cast<float>(std::log(xd * xd + yd * yd));
        const auto angle = static_cast<float>(std::atan(yd / xd));
        const long column = std::lrint((log_r2 + 5.0) * 53.166666666666664);
        const long row = -std::lrint((angle - 2.0) * 49.75);
        if (column >= 0 && column <= 319 && row >= 0 && row <= 199) {
            pixels[static_cast<std::size_t>(row) * 320 + static_cast<std::size_t>(column)] = 3;
            ++drawn;
        }
    }
}

} // namespace vordel::bench
