#include "platform/window/smooth_picture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vordel::platform {
namespace {

constexpr Rgb white { 255, 255, 255 };
constexpr Rgb black {};

std::uint32_t word(Rgb colour)
{
    return std::uint32_t { colour.red } << 16 | std::uint32_t { colour.green } << 8 | colour.blue;
}

RgbImage frame_of(int width, int height, Rgb (*colour)(int x, int y))
{
    RgbImage frame { static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), {} };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.pixels.push_back(colour(x, y));
        }
    }
    return frame;
}

std::vector<std::uint32_t> drawn(const RgbImage& frame, PixelSize picture)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.width) * picture.height, 0xDEADBEEF);
    const PixelSize prescaled = prescaled_size({ frame.width_px, frame.height_px }, picture, {});
    SmoothPicture {}.draw(frame, prescaled, picture, pixels.data(), static_cast<std::size_t>(picture.width));
    return pixels;
}

// What the window's picture is checked by, on the screen: the centre of
// every frame pixel shows that pixel's colour, even where each pixel's
// neighbours differ from it: exactly where every frame pixel is three screen
// pixels or more each way, as at the window's first size, and nearer to it
// than to its neighbours' at any size.
TEST(SmoothPicture, EveryFramePixelsCentreKeepsItsColour)
{
    const RgbImage checkerboard
        = frame_of(320, 200, [](int x, int y) { return (x + y) % 2 == 0 ? white : black; });
    struct Case {
        PixelSize picture;
        bool exact;
    } const kCases[] = {
        { { 960, 720 }, true },
        { { 933, 700 }, true },
        { { 1440, 1080 }, true },
        { { 1600, 1200 }, true },
        { { 320, 240 }, false },
        { { 400, 300 }, false },
    };
    for (const Case& one : kCases) {
        SCOPED_TRACE(std::to_string(one.picture.width) + "x" + std::to_string(one.picture.height));
        const std::vector<std::uint32_t> pixels = drawn(checkerboard, one.picture);
        int inexact = 0;
        int nearer_a_neighbour = 0;
        for (int y = 0; y < checkerboard.height_px; ++y) {
            const int row = (2 * y + 1) * one.picture.height / (2 * checkerboard.height_px);
            for (int x = 0; x < checkerboard.width_px; ++x) {
                const int column = (2 * x + 1) * one.picture.width / (2 * checkerboard.width_px);
                const std::uint32_t seen = pixels[static_cast<std::size_t>(row) * one.picture.width + column];
                inexact += seen != word(checkerboard.at(x, y));
                nearer_a_neighbour += ((seen & 0xFF) > 127) != (checkerboard.at(x, y) == white);
            }
        }
        EXPECT_EQ(nearer_a_neighbour, 0);
        if (one.exact) {
            EXPECT_EQ(inexact, 0);
        }
    }
}

TEST(SmoothPicture, AtWholeMultiplesEachFramePixelIsAnEqualBlock)
{
    const RgbImage frame = frame_of(3, 2, [](int x, int y) {
        return Rgb { static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 * y), 7 };
    });
    const PixelSize picture { 9, 8 };
    const std::vector<std::uint32_t> pixels = drawn(frame, picture);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(pixels[static_cast<std::size_t>(y) * picture.width + x], word(frame.at(x / 3, y / 4)));
        }
    }
}

// Frame rows of 3.6 screen rows: a hard edge would make some rows a screen
// row taller than others; the row across each edge is a blend instead, of
// the two colours only, and the picture goes from one to the other without
// turning back.
TEST(SmoothPicture, ARowAcrossAnEdgeBlendsTheTwoRows)
{
    const RgbImage frame = frame_of(1, 5, [](int, int y) { return y < 2 ? white : Rgb { 0, 0, 255 }; });
    const PixelSize picture { 1, 18 };
    const std::vector<std::uint32_t> pixels = drawn(frame, picture);
    int blended = 0;
    for (std::size_t y = 0; y < pixels.size(); ++y) {
        SCOPED_TRACE(y);
        const std::uint32_t red = pixels[y] >> 16;
        const std::uint32_t blue = pixels[y] & 0xFF;
        EXPECT_EQ(blue, 255U);
        EXPECT_EQ((pixels[y] >> 8) & 0xFF, red);
        if (y > 0) {
            EXPECT_LE(red, pixels[y - 1] >> 16);
        }
        blended += red != 0 && red != 255;
    }
    EXPECT_EQ(pixels.front(), word(white));
    EXPECT_EQ(pixels.back(), 0x0000FFU);
    EXPECT_EQ(blended, 1);
}

TEST(SmoothPicture, RowsGoStrideApartAndNothingBesideThemIsWritten)
{
    const RgbImage frame = frame_of(2, 2, [](int x, int y) { return x == y ? white : black; });
    constexpr std::size_t stride_px = 7;
    const PixelSize picture { 4, 4 };
    std::vector<std::uint32_t> pixels(stride_px * picture.height, 0xDEADBEEF);
    SmoothPicture {}.draw(frame, picture, picture, pixels.data(), stride_px);
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
        SCOPED_TRACE(y);
        for (std::size_t x = 0; x < stride_px; ++x) {
            const std::uint32_t expected = x >= 4 ? 0xDEADBEEF : (x / 2 == y / 2 ? word(white) : word(black));
            EXPECT_EQ(pixels[y * stride_px + x], expected) << x;
        }
    }
}

} // namespace
} // namespace vordel::platform
