#pragma once

#include "platform/video_memory.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vordel::platform {

struct Rgb {
    std::uint8_t red { 0 };
    std::uint8_t green { 0 };
    std::uint8_t blue { 0 };

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The colour the enhanced display shows for a 6-bit palette value: each
// channel's level is twice its primary bit plus its secondary bit.
inline constexpr std::array<std::uint8_t, 4> palette_levels { 0, 85, 170, 255 };

constexpr Rgb palette_rgb(std::uint8_t value)
{
    auto level = [value](int primary_bit, int secondary_bit) {
        return palette_levels[((value >> primary_bit) & 1) * 2 + ((value >> secondary_bit) & 1)];
    };
    return Rgb { level(2, 5), level(1, 4), level(0, 3) };
}

// The screen as the user sees it, one RGB triple per pixel: a graphics
// mode at its own resolution, a text mode drawn with the 8 x 8 font.
struct RgbImage {
    std::uint16_t width_px { 0 };
    std::uint16_t height_px { 0 };
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width_px + x]; }
};

RgbImage render_rgb(const VideoMemory& display);

// The colours the screen's mode can show, by colour number: four in mode
// 1's 320 x 200, two in the 640 x 200 mode, the sixteen attribute colours in
// a text mode. Every pixel render_rgb gives is one of them.
std::vector<Rgb> mode_palette(const VideoMemory& display);

} // namespace vordel::platform
