/*
 * Checks the file names for saved pictures: a list of candidates that share one time stamp, and a
 * frame's name made from its screen's name.
 */
#include "platform/window/window_snapshot_name.h"

#include <gtest/gtest.h>
#include <regex>

namespace vordel::platform {
namespace {

TEST(WindowSnapshotName, NamesAreTheLocalTimeThenACounterInTheFolder)
{
    const std::vector<std::string> names = snapshot_names("pictures");
    // Stops here if the list is short, since the first three entries are indexed below.
    ASSERT_GE(names.size(), 3U);
    const std::regex first { R"(pictures/vordel-\d{8}-\d{6}\.png)" };
    EXPECT_TRUE(std::regex_match(names[0], first)) << names[0];
    // Dropping the four characters of .png gives the stem; the counter starts at 2, the plain name
    // being the first.
    const std::string stem = names[0].substr(0, names[0].size() - 4);
    EXPECT_EQ(names[1], stem + "-2.png");
    EXPECT_EQ(names[2], stem + "-3.png");
}

// The size goes just before the extension, after any counter.
TEST(WindowSnapshotName, TheFrameIsNamedBesideItsScreenWithItsSize)
{
    struct Case {
        const char* screen;
        int width_px;
        int height_px;
        const char* expected;
    } const kCases[] = {
        { "vordel-20261224-003512.png", 320, 200, "vordel-20261224-003512-320x200.png" },
        { "/p/vordel-20261224-003512-2.png", 320, 200, "/p/vordel-20261224-003512-2-320x200.png" },
        { "vordel-20261224-003512.png", 640, 200, "vordel-20261224-003512-640x200.png" },
    };
    for (const Case& one : kCases) {
        SCOPED_TRACE(one.screen);
        EXPECT_EQ(frame_snapshot_name(one.screen, one.width_px, one.height_px), one.expected);
    }
}

} // namespace
} // namespace vordel::platform
