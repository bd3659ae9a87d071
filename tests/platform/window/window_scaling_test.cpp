/*
 * Checks the arithmetic that fits a frame into a window: the centred 4:3 picture, the bars around
 * it, the enlarged frame, the first window size and the block size for saved screens. The
 * functions take sizes and return sizes, rectangles or blocks, so no window or renderer is needed.
 * Results are whole pixels, and several rows are there because a ratio does not divide evenly.
 */
#include "platform/window/window_scaling.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vordel::platform {
namespace {

std::string describe(PixelSize size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The tighter side decides and the other is rounded to the nearest pixel. For 1000x700, 700 * 4 /
// 3 is 933.3, so the width is 933, and half of the 67 spare columns gives x = 33. For 961x721, 961
// * 3 / 4 is 720.75, which rounds to the full 721 and leaves no bar.
TEST(WindowScaling, PictureIsTheLargestCentred4By3Rectangle)
{
    struct Case {
        PixelSize output;
        PixelRect expected;
    } const kCases[] = {
        { { 960, 720 }, { 0, 0, 960, 720 } },
        { { 320, 240 }, { 0, 0, 320, 240 } },
        { { 1000, 700 }, { 33, 0, 933, 700 } },
        { { 1920, 1080 }, { 240, 0, 1440, 1080 } },
        { { 800, 1000 }, { 0, 200, 800, 600 } },
        { { 1001, 750 }, { 0, 0, 1000, 750 } },
        { { 961, 721 }, { 0, 0, 961, 721 } },
    };
    for (const Case& one : kCases) {
        SCOPED_TRACE(describe(one.output));
        const PixelRect got = picture_rect(one.output);
        EXPECT_EQ(got, one.expected) << got.x << "," << got.y << " " << got.width << "x" << got.height;
    }
}

// Each axis takes the smallest whole factor that reaches the picture: 320x200 to 1440x1080 needs
// 4.5 and 5.4, so 5 and 6 give 1600x1200. For 7680x5760 the 4096 limit lowers 24 and 29 to 12 and
// 20, hence 3840x4000. A factor stays at least 1, which keeps 640 even under a limit of 512.
TEST(WindowScaling, FrameIsEnlargedByWholePixelsToReachThePicture)
{
    // An empty limit leaves the size uncapped.
    struct Case {
        PixelSize frame;
        PixelSize picture;
        PixelSize limit;
        PixelSize expected;
    } const kCases[] = {
        // Rows of 3.6 screen rows: four whole rows each, shrunk smoothly.
        { { 320, 200 }, { 960, 720 }, {}, { 960, 800 } },
        // At multiples of 5 rows the rows map to whole screen rows.
        { { 320, 200 }, { 1600, 1200 }, {}, { 1600, 1200 } },
        { { 320, 200 }, { 320, 240 }, {}, { 320, 400 } },
        { { 320, 200 }, { 1440, 1080 }, {}, { 1600, 1200 } },
        { { 640, 200 }, { 960, 720 }, {}, { 1280, 800 } },
        { { 320, 200 }, { 933, 700 }, {}, { 960, 800 } },
        // Never beyond the renderer's largest texture, never below the frame.
        { { 320, 200 }, { 7680, 5760 }, { 4096, 4096 }, { 3840, 4000 } },
        { { 640, 200 }, { 960, 720 }, { 512, 512 }, { 640, 400 } },
    };
    for (const Case& one : kCases) {
        SCOPED_TRACE(describe(one.frame) + " to " + describe(one.picture));
        EXPECT_EQ(prescaled_size(one.frame, one.picture, one.limit), one.expected);
    }
}

// Counts how often each window pixel is painted, so a gap (0) and an overlap (2) both fail.
// 321x240 and 320x241 leave a single spare column or row, where a bar may have no width or height.
TEST(WindowScaling, BarsAndThePictureCoverTheWindowOnce)
{
    const PixelSize kOutputs[]
        = { { 960, 720 }, { 1000, 700 }, { 800, 1000 }, { 1920, 1080 }, { 321, 240 }, { 320, 241 } };
    for (const PixelSize output : kOutputs) {
        SCOPED_TRACE(describe(output));
        const PixelRect picture = picture_rect(output);
        std::vector<int> covered(static_cast<std::size_t>(output.width) * output.height, 0);
        auto cover = [&](const PixelRect& rect) {
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                    // This assertion leaves the lambda before the index below could run outside
                    // the vector.
                    ASSERT_TRUE(x >= 0 && x < output.width && y >= 0 && y < output.height) << x << "," << y;
                    ++covered[static_cast<std::size_t>(y) * output.width + x];
                }
            }
        };
        cover(picture);
        for (const PixelRect& bar : letterbox_bars(output, picture)) {
            EXPECT_GE(bar.width, 0);
            EXPECT_GE(bar.height, 0);
            cover(bar);
        }
        EXPECT_EQ(std::ranges::count(covered, 1), std::ssize(covered));
    }
}

// The window takes nine tenths of the desktop's tighter side, up to 960x720: 738 gives 664, and
// 664 * 4 / 3 gives 885. The minimum size wins even where the desktop is smaller than that.
TEST(WindowScaling, DefaultWindowFitsTheDesktop)
{
    struct Case {
        PixelSize usable;
        PixelSize expected;
    } const kCases[] = {
        { { 1280, 1024 }, { 960, 720 } },
        { { 3840, 2160 }, { 960, 720 } },
        { { 1366, 738 }, { 885, 664 } },
        { { 800, 600 }, { 720, 540 } },
        { { 300, 200 }, minimum_window_size },
        // A desktop that does not say how big it is.
        { { 0, 0 }, { 960, 720 } },
    };
    for (const Case& one : kCases) {
        SCOPED_TRACE(describe(one.usable));
        const PixelSize got = default_window_size(one.usable);
        EXPECT_EQ(got, one.expected) << describe(got);
    }
}

TEST(WindowScaling, SavedScreenIsEnlargedByWholeBlocksTo4By3)
{
    struct Case {
        PixelSize frame;
        PixelBlock expected;
    } const kCases[] = {
        { { 320, 200 }, { 5, 6 } }, // 1600 x 1200, the PC's monitor
        { { 640, 200 }, { 5, 12 } },
        { { 320, 240 }, { 1, 1 } },
    };
    for (const Case& one : kCases) {
        SCOPED_TRACE(describe(one.frame));
        const PixelBlock got = four_by_three_block(one.frame);
        EXPECT_EQ(got, one.expected) << got.across << "x" << got.down;
        // Cross-multiplied to compare the ratio exactly in integers: 320 * 5 * 3 and 200 * 6 * 4
        // are both 4800.
        EXPECT_EQ(one.frame.width * got.across * 3, one.frame.height * got.down * 4);
    }
}

} // namespace
} // namespace vordel::platform
