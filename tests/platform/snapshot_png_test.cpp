/*
 * Encodes screens with snapshot_png and has libpng decode the bytes again, so that what is checked
 * is the picture a reader sees and not how the file stores it. One test sets known pixels and
 * expects known colours. The other compares each pixel of the file with render_rgb's image of the
 * same screen, enlarged by a PixelBlock. Both go through read_back, which turns a decoding error
 * into a test failure.
 */
#include "platform/render.h"
#include "platform/snapshot_png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace vordel::platform {
namespace {

// libpng writes straight into a vector of these, so the three channels must stay in this order and
// without padding.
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

    // Pixels are stored row by row; x and y must lie inside the picture, as nothing checks them
    // here.
    Rgb8 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width_px + x)]; }
};

// A PNG that libpng cannot open gives a picture of 0 by 0, which stops the callers at their ASSERT
// on the size before they read a pixel.
ReadBack read_back(const std::vector<std::uint8_t>& png)
{
    png_image image {};
    // The simplified libpng interface needs the structure zeroed and its version set before the
    // first call.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
        ADD_FAILURE() << image.message;
        return {};
    }
    // Set between the two calls: it asks libpng to convert palette or other forms to three bytes a
    // pixel.
    image.format = PNG_FORMAT_RGB;
    ReadBack out { static_cast<int>(image.width), static_cast<int>(image.height), {} };
    out.pixels.resize(std::size_t { image.width } * image.height);
    // The row stride of 0 means rows packed without gaps, which is the layout at() counts on.
    if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << image.message;
    }
    return out;
}

TEST(SnapshotPng, ModeOnesColoursReadBackAsTheDisplayShowsThem)
{
    // Guards the cast-free write into pixels in read_back: any padding would shift the colours.
    static_assert(sizeof(Rgb8) == 3);
    VideoMemory screen;
    screen.display_mode = 4;
    screen.frame_buffer.reset(320, 200);
    screen.frame_buffer.set(10, 20, 1);
    // The last pixel of the last row, where a picture cut short or shifted by one would show.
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

TEST(SnapshotPng, EachScreenPixelBecomesAnEqualBlockOfTheImage)
{
    VideoMemory graphics;
    graphics.display_mode = 4;
    graphics.frame_buffer.reset(320, 200);
    // A fixed seed gives the same picture in each run.
    std::uint32_t noise = 1;
    for (int y = 0; y < 200; ++y) {
        for (std::uint8_t& pixel : graphics.frame_buffer.row(y)) {
            noise = noise * 1664525U + 1013904223U;
            // The top two bits of the 32, so each pixel is a colour from 0 to 3.
            pixel = static_cast<std::uint8_t>(noise >> 30U);
        }
    }
    VideoMemory text;
    // Opposite corners of the text screen, so that a wrong width or height displaces at least one
    // of them.
    text.cell(1, 1) = TextCell { 'A', 0x1E };
    text.cell(25, 80) = TextCell { 0xDB, 0x4C };
    struct Case {
        const char* what;
        const VideoMemory* screen;
        // The default block leaves the size alone. 5 by 6 makes 320 x 200 into 1600 x 1200, and 5
        // by 12 makes 640 x 200 into 3200 x 2400, both 4:3.
        PixelBlock block;
    } const kCases[] = {
        { "the graphics screen as it is", &graphics, {} },
        { "the graphics screen at 4:3", &graphics, { 5, 6 } },
        { "the text screen at 4:3", &text, { 5, 12 } },
    };
    for (const Case& one : kCases) {
        SCOPED_TRACE(one.what);
        const RgbImage screen = render_rgb(*one.screen);
        const auto png = snapshot_png(*one.screen, one.block);
        ASSERT_TRUE(png);
        const ReadBack file = read_back(*png);
        ASSERT_EQ(file.width_px, screen.width_px * one.block.across);
        ASSERT_EQ(file.height_px, screen.height_px * one.block.down);
        // Counted rather than checked pixel by pixel, so a wrong picture gives one failure and not
        // millions.
        int wrong = 0;
        for (int y = 0; y < file.height_px; ++y) {
            for (int x = 0; x < file.width_px; ++x) {
                // Integer division maps a whole block back to its pixel: with 5 across, x 0 to 4
                // is screen pixel 0 and x 1599 is 319.
                const Rgb want = screen.at(x / one.block.across, y / one.block.down);
                wrong += file.at(x, y) == Rgb8 { want.red, want.green, want.blue } ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
} // namespace vordel::platform
