#pragma once

#include "platform/render.h"

#include <string_view>
#include <vector>

namespace vordel::testing {

// The colours of mode 4's palette 1, as the screen shows them.
inline constexpr platform::Rgb dark {};
inline constexpr platform::Rgb cyan { 85, 255, 255 };
inline constexpr platform::Rgb magenta { 255, 85, 255 };
inline constexpr platform::Rgb lit { 255, 255, 255 };

// An image drawn as rows of '#' (lit), 'c' (cyan), 'm' (magenta) and '.'
// (dark).
inline platform::RgbImage drawn_image(const std::vector<std::string_view>& rows)
{
    platform::RgbImage image { static_cast<std::uint16_t>(rows.front().size()),
        static_cast<std::uint16_t>(rows.size()), {} };
    for (const std::string_view row : rows) {
        for (const char pixel : row) {
            image.pixels.push_back(pixel == '#' ? lit : pixel == 'c' ? cyan : pixel == 'm' ? magenta : dark);
        }
    }
    return image;
}

} // namespace vordel::testing
