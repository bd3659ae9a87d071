#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vordel::bench {

// The picture computed with no services at all: raw extended arithmetic,
// the same walk and world-to-pixel mapping, pixels stored in a plain array.
// It is the yardstick the services are measured against.
inline int bare_picture(std::vector<std::uint8_t>& pixels)
{
    const float step = std::bit_cast<float>(0x3CCD9E84U);
    const long double scale_x = 53.166666666666664;
    const long double scale_y = 49.75;
    float x = std::bit_cast<float>(0xBF8CCCCDU);
    float y = std::bit_cast<float>(0xC001EB85U);
    int drawn = 0;
    for (;;) {
        if (y >= 2.0F) {
            x = static_cast<float>(static_cast<long double>(x) + step);
            y = -2.0F;
        }
        y = static_cast<float>(static_cast<long double>(y) + step);
        if (x > 2.0F) {
            return drawn;
        }
        const long double lx = x;
        const long double ly = y;
        const float log_r2 = static_cast<float>(std::log(lx * lx + ly * ly));
        const float angle = static_cast<float>(std::atan(ly / lx));
        const long column = std::lrint((static_cast<long double>(log_r2) + 5) * scale_x);
        const long row = -std::lrint((static_cast<long double>(angle) - 2) * scale_y);
        if (column >= 0 && column <= 319 && row >= 0 && row <= 199) {
            pixels[static_cast<std::size_t>(row) * 320 + static_cast<std::size_t>(column)] = 3;
            ++drawn;
        }
    }
}

} // namespace vordel::bench
