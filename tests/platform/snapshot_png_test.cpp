#include "platform/snapshot_png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace vordel::platform {
namespace {

struct Rgb8 {
    std::uint8_t red { 0 };
    std::uint8_t green { 0 };
    std::uint8_t blue { 0 };

    friend constexpr bool operator==(Rgb8, Rgb8) = default;
};

// Mode 1's colours as the enhanced display shows its default palette:
// light cyan and light magenta, at the channel levels 0, 85, 170 and 255.
constexpr Rgb8 black { 0, 0, 0 };
constexpr Rgb8 light_cyan { 85, 255, 255 };
constexpr Rgb8 light_magenta { 255, 85, 255 };

// A PNG read back by libpng as plain RGB, whatever form it was written in.
struct ReadBack {
    int width_px { 0 };
    int height_px { 0 };
    std::vector<Rgb8> pixels;

    Rgb8 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width_px + x)]; }
};

ReadBack read_back(const std::vector<std::uint8_t>& png)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
        ADD_FAILURE() << image.message;
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    ReadBack out { static_cast<int>(image.width), static_cast<int>(image.height), {} };
    out.pixels.resize(std::size_t { image.width } * image.height);
    if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << image.message;
    }
    return out;
}

TEST(SnapshotPng, ModeOnesColoursReadBackAsTheDisplayShowsThem)
{
    static_assert(sizeof(Rgb8) == 3);
    VideoMemory screen;
    screen.display_mode = 4;
    screen.frame_buffer.reset(320, 200);
    screen.frame_buffer.set(10, 20, 1);
    screen.frame_buffer.set(319, 199, 2);
    const auto png = snapshot_png(screen);
    ASSERT_TRUE(png);
    const ReadBack shown = read_back(*png);
    ASSERT_EQ(shown.width_px, 320);
    ASSERT_EQ(shown.height_px, 200);
    EXPECT_EQ(shown.at(10, 20), light_cyan);
    EXPECT_EQ(shown.at(319, 199), light_magenta);
    EXPECT_EQ(shown.at(0, 0), black);
}

} // namespace
} // namespace vordel::platform
