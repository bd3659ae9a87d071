#include "platform/terminal/sixel_picture.h"

#include <gtest/gtest.h>
#include <string>

namespace vordel::platform {
namespace {

constexpr Rgb black { 0, 0, 0 };
constexpr Rgb white { 255, 255, 255 };
constexpr Rgb cyan { 85, 255, 255 };

TEST(SixelPicture, EachPixelIsRepeatedOverItsShareInTheImagesOwnColoursAtTheExactSize)
{
    struct Case {
        const char* what;
        RgbImage image;
        int width;
        int height;
        std::string_view sixels;
    } const cases[] = {
        { "two pixels over 4 x 7: a last band of one row", { 2, 1, { black, white } }, 4, 7,
            "\x1bP0;1;0q\"1;1;4;7#0;2;0;0;0#1;2;100;100;100#0~~$#1??~~-#0@@$#1??@@\x1b\\" },
        { "a run of four or more is counted", { 1, 1, { cyan } }, 9, 6,
            "\x1bP0;1;0q\"1;1;9;6#0;2;33;100;100#0!9~\x1b\\" },
        { "rows shared out: the upper pixel over three rows of five", { 1, 2, { white, black } }, 1, 5,
            "\x1bP0;1;0q\"1;1;1;5#0;2;100;100;100#1;2;0;0;0#0F$#1W\x1b\\" },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        EXPECT_EQ(sixel_picture(one.image, one.width, one.height), one.sixels);
    }
}

} // namespace
} // namespace vordel::platform
