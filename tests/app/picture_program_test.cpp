/*
 * Checks the picture program at three depths: the points walk_grid produces, where they fall on
 * the mode 1 screen, and a whole run from start-up to exit. The walk's own figures come first, and
 * the counts found there (19841 points, 12180 on the screen, 10752 distinct pixels) are what the
 * later tests expect of the frame buffer and of the modelled time. Whole runs go through a host
 * whose settings are made before start(); its call log, output and remaining keys are read after
 * the exit.
 */
#include "app/grid_walk.h"
#include "app/picture_program.h"
#include "app/statement_costs.h"
#include "frame/startup.h"
#include "platform/display.h"
#include "platform/font8x8.h"
#include "platform/steady_clock.h"
#include "runtime/pace/service_costs.h"
#include "screen/graphics.h"
#include "screen/pacing.h"
#include "screen/text_keys.h"
#include "support/service_test.h"

#include <bit>
#include <cmath>
#include <set>
#include <vector>

namespace vordel::testing {
namespace {

// Comparing the bit patterns catches a difference in the last place, which a tolerance would let
// pass, and tells -0 from 0.
std::uint32_t bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

std::vector<app::GridVariables> walked_points()
{
    std::vector<app::GridVariables> points;
    app::GridVariables v;
    app::walk_grid(v, [&](const app::GridVariables& point) { points.push_back(point); });
    return points;
}

class PictureProgramTest : public ServiceTest { };

TEST_F(PictureProgramTest, TheWalkVisits19841PointsInColumnsOf161Then160)
{
    const auto points = walked_points();
    ASSERT_EQ(points.size(), 19841U);

    std::vector<int> column_lengths;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A column ends where x changes, so the lengths follow from the points alone: 161 + 123 *
        // 160 = 19841.
        if (i == 0 || points[i].x != points[i - 1].x) {
            column_lengths.push_back(0);
        }
        ++column_lengths.back();
    }
    ASSERT_EQ(column_lengths.size(), 124U);
    EXPECT_EQ(column_lengths.front(), 161);
    EXPECT_EQ(std::count(column_lengths.begin() + 1, column_lengths.end(), 160), 123);

    const auto& first = points.front();
    EXPECT_EQ(bits(first.x), 0xBF8CCCCDU);
    EXPECT_EQ(bits(first.y), 0xC0005048U);
    EXPECT_NEAR(first.log_r2, 1.6543394, 1e-7);
    EXPECT_NEAR(first.angle, 1.0689857, 1e-7);
    // Index 160 is the last of the first column's 161 points, and index 161 opens the second
    // column.
    EXPECT_EQ(bits(points[160].y), 0x4000B5D9U);
    EXPECT_EQ(bits(points[161].x), 0xBF899653U);
    EXPECT_EQ(bits(points[161].y), 0xBFFCC986U);
    const auto& last = points.back();
    EXPECT_EQ(bits(last.x), 0x3FFE5FD2U);
    EXPECT_EQ(bits(last.y), 0x40010621U);
    EXPECT_NEAR(last.log_r2, 2.0811415, 1e-7);
    EXPECT_NEAR(last.angle, 0.79256707, 1e-7);
}

TEST_F(PictureProgramTest, ThePointsLandAsThePictureNeeds)
{
    screen::set_screen_mode({ 1 });
    screen::set_world_window({ -5, 2 }, { 1, -2 }, screen::WorldOrdinates::grow_upward);
    int left = 0;
    int right = 0;
    int drawn = 0;
    int lowest_row = 200;
    int highest_row = -1;
    std::set<std::pair<int, int>> distinct;
    for (const auto& point : walked_points()) {
        const screen::PixelPoint pixel = screen::world_to_pixel({ point.log_r2, point.angle });
        lowest_row = std::min<int>(lowest_row, pixel.y);
        highest_row = std::max<int>(highest_row, pixel.y);
        // Only x is sorted out here, since the rows found run from 21 to 178 and stay on the
        // screen. Left, right and drawn add up to the walk: 34 + 7627 + 12180 = 19841.
        if (pixel.x < 0) {
            ++left;
        } else if (pixel.x > 319) {
            ++right;
        } else {
            ++drawn;
            distinct.insert({ pixel.x, pixel.y });
        }
    }
    EXPECT_EQ(drawn, 12180);
    EXPECT_EQ(left, 34);
    EXPECT_EQ(right, 7627);
    // 1428 of the 12180 points fall on a pixel already taken.
    EXPECT_EQ(distinct.size(), 10752U);
    EXPECT_EQ(lowest_row, 21);
    EXPECT_EQ(highest_row, 178);
}

class WholeProgramTest : public ServiceTest {
protected:
    // Started in mode 1, the end leaves the picture on the screen to look at.
    std::optional<int> run_program()
    {
        host.found = graphics_display;
        start();
        return exit_status_of([] { runtime::start_program(app::picture_module()); });
    }

    static int white_pixels()
    {
        const auto all = pixels().pixels();
        // Counts colour 3, which the drawn texts use as well, so the count is the picture's alone
        // just when the texts go elsewhere.
        return static_cast<int>(std::count(all.begin(), all.end(), 3));
    }
};

TEST_F(WholeProgramTest, RedirectedOutputGetsTheTextsAndTheScreenOnlyThePicture)
{
    host.output_is_console = false;
    host.keys = { { 'x', 0x2D } };
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(host.output_text(),
        "lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n");
    EXPECT_EQ(white_pixels(), 10752);
    EXPECT_EQ(host.calls.back(), "exit 0");
}

TEST_F(WholeProgramTest, TheCaptionAndPromptAreDrawnOnTheScreen)
{
    host.keys = { { 'x', 0x2D } };
    EXPECT_EQ(run_program(), 0);
    EXPECT_TRUE(host.output.empty());
    const std::string caption = "lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!";
    const std::string prompt = "PRESS ANY KEY TO CONTINUE";
    // Compares all 64 pixels of a character cell, background included, so a stray point in the
    // cell fails too. Rows and columns count from 1 and bit 7 is the leftmost pixel: column 2
    // covers x 8 to 15.
    auto shows = [](int row, int column, char code) {
        const platform::Glyph& glyph = platform::glyph(static_cast<std::uint8_t>(code));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int expected = ((glyph[y] >> (7 - x)) & 1U) ? 3 : 0;
                if (pixels().at((column - 1) * 8 + x, (row - 1) * 8 + y) != expected) {
                    return false;
                }
            }
        }
        return true;
    };
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // At 40 columns the 58 characters wrap: index 39 is row 1, column 40 and index 40 is row
        // 2, column 1.
        EXPECT_TRUE(shows(i < 40 ? 1 : 2, static_cast<int>(i % 40) + 1, caption[i])) << i;
    }
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        EXPECT_TRUE(shows(23, static_cast<int>(i) + 1, prompt[i])) << i;
    }
    EXPECT_EQ(screen().text_cursor.row, 24);
    EXPECT_EQ(screen().text_cursor.column, 1);
}

TEST_F(WholeProgramTest, TheWaitTakesTheOldestKeyTypedDuringTheDrawing)
{
    host.keys = { { 0, 0 }, { 0, 0x8D }, { 'a', 0x1E }, { 'b', 0x30 } };
    EXPECT_EQ(run_program(), 0);
    // Three keys are gone: the two whose character is 0 do not end the wait, 'a' does, and 'b'
    // stays queued.
    ASSERT_EQ(host.keys.size(), 1U);
    EXPECT_EQ(host.keys.front().character, 'b');
}

TEST_F(WholeProgramTest, TheFrameIsCompleteBeforeTheWaitAndNeverRedrawnPerPoint)
{
    host.keys = { { 'x', 0x2D } };
    EXPECT_EQ(run_program(), 0);
    EXPECT_GE(host.shows, 1);
    EXPECT_LT(host.refreshes, 100) << "12180 points drawn";
}

TEST_F(WholeProgramTest, ANormalEndFromTheTextModeRestoresIt)
{
    host.keys = { { 'x', 0x2D } };
    // run_program() would start on the graphics display; here the default text display is kept, so
    // the end has a mode to put back.
    start();
    EXPECT_EQ(exit_status_of([] { runtime::start_program(app::picture_module()); }), 0);
    EXPECT_EQ(platform::display().display_mode, 3);
    const std::vector<std::string> mode_sets { "set_mode 4", "set_mode 3" };
    std::vector<std::string> seen;
    std::copy_if(host.calls.begin(), host.calls.end(), std::back_inserter(seen),
        [](const std::string& call) { return call.starts_with("set_mode"); });
    EXPECT_EQ(seen, mode_sets);
    EXPECT_TRUE(host.output.empty()) << "a normal end writes no text";
}

class PacedProgramTest : public WholeProgramTest {
protected:
    std::optional<int> run_paced(runtime::pace::Machine machine, std::uint32_t speed)
    {
        host.found = graphics_display;
        host.keys = { { 'x', 0x2D } };
        start();
        return exit_status_of([&] {
            runtime::start_program(
                app::picture_module(), { .snapshot_path = {}, .pace = machine, .pace_speed = speed });
        });
    }
};

// Each step is charged once: the point's statements and its plot for all
// 19,841 points, a pixel for each of the 12,180 that land on the screen, a
// column's statements for each of the 124 columns, and a character for
// each of the caption's 58 and the prompt's 25.
TEST_F(PacedProgramTest, TheWholePictureCostsEachStepOnce)
{
    using namespace runtime::pace;
    struct Case {
        Machine machine;
        double seconds;
    } const cases[] = { { Machine::pc_8088, 46.86 }, { Machine::at_80286, 35.08 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(machine_row(c.machine).name);
        // So fast a multiple that nothing waits.
        EXPECT_EQ(run_paced(c.machine, 1'000'000'000), 0);
        const std::uint64_t expected = app::picture_picoseconds(c.machine);
        // Equal to the picosecond, and for the second machine too, so a run's count starts afresh
        // instead of adding to the last one.
        EXPECT_EQ(screen::pace_state().modelled_ps, expected);
        EXPECT_NEAR(static_cast<double>(expected) / 1e12, c.seconds, 0.01);
    }
}

// The drawing keeps to the machine's time: a run at 300 times the 8088's
// speed lasts at least its modelled 0.156 s, less the lead it may keep: a
// frame of its display.
TEST_F(PacedProgramTest, APacedRunWaitsForItsModelledTime)
{
    host.output_is_console = false;
    // Read before start-up, so the elapsed time can only come out longer than the drawing's.
    const std::uint64_t started = platform::steady_now_ns();
    EXPECT_EQ(run_paced(runtime::pace::Machine::pc_8088, 300), 0);
    // Picoseconds to nanoseconds, then the speed: 46.86 s / 300 is about 156 million ns.
    const std::uint64_t modelled_ns = screen::pace_state().modelled_ps / 1000 / 300;
    // Keeps the next check from passing on a model that charged next to nothing.
    EXPECT_GT(modelled_ns, 150'000'000U);
    // The lead is added to the elapsed time; taken from modelled_ns, an unsigned value, it could
    // wrap.
    EXPECT_GE(platform::steady_now_ns() - started + platform::display_frame_interval_ns(), modelled_ns);
    EXPECT_EQ(white_pixels(), 10752) << "the same picture, the texts on standard output";
}

} // namespace
} // namespace vordel::testing
