/*
 * Checks the graphics screen by calling its operations and reading back the pixels, the screen
 * state and the display they leave behind. The mode comes first, then the world window, because
 * points are mapped through the window and colours are limited by the mode. Refusals go through
 * error_of, which yields the raised error, and the tests then read the state to see what was kept.
 * The window, the last points and the text cursor are all held in screen(), so each call in a test
 * starts from what the calls before it left.
 */
#include "screen/graphics.h"
#include "support/screen_test.h"

#include <set>

namespace vordel::testing {
namespace {

using runtime::RunTimeError;
using screen::PixelPoint;
using screen::WorldPoint;

class GraphicsTest : public ScreenTest {
protected:
    // The picture program's screen: mode 1, world window (-5, 2)-(1, -2).
    void picture_window()
    {
        // The mode has to be set before the window: the text mode refuses a world window, and a
        // real mode change leaves none active. With mode 1 already in force this line changes
        // nothing, so calling picture_window again does not wipe the picture.
        screen::set_screen_mode({ 1 });
        screen::set_world_window({ -5, 2 }, { 1, -2 }, screen::WorldOrdinates::grow_upward);
    }

    // Counts every pixel whose colour is not 0, the background, so 0 means a blank picture and 1
    // means a single plotted point survived.
    static int lit_pixels()
    {
        int count = 0;
        for (const std::uint8_t colour : pixels().pixels()) {
            count += colour != 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(GraphicsTest, WorldPointsMapToThePixelsOfThePictureWindow)
{
    picture_window();
    // The window is 6 units wide and 4 high on 320 by 200 pixels, so x maps to (x + 5) * 319/6 and
    // y to (2 - y) * 199/4, each rounded. For (0, 0) that is 265.83 and 99.5, giving (266, 100).
    // For x = -2 the exact product is 159.5, and the expected 159 needs the computed one to fall
    // just below the half. The remaining cases sit on both sides of the half pixel beyond each
    // edge: -5.009 gives -0.479 and pixel 0, -5.0095 gives -0.505 and pixel -1.
    struct Case {
        WorldPoint world;
        PixelPoint pixel;
    } const cases[] = {
        { { 1, 2 }, { 319, 0 } },
        { { -5, -2 }, { 0, 199 } },
        { { 0, 0 }, { 266, 100 } },
        { { -2, 1 }, { 159, 50 } },
        { { -5.009F, 0 }, { 0, 100 } },
        { { -5.0095F, 0 }, { -1, 100 } },
        { { 1.009F, 0 }, { 319, 100 } },
        { { 1.0095F, 0 }, { 320, 100 } },
        { { 0, 2.0101F }, { 266, -1 } },
        { { 0, -2.0101F }, { 266, 200 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.world.x << ", " << c.world.y);
        EXPECT_EQ(screen::world_to_pixel(c.world), c.pixel);
    }
}

TEST_F(GraphicsTest, WindowScalesAreComputedAtExtendedPrecision)
{
    picture_window();
    const screen::WorldWindow& window = screen().world_window;
    // The scales are 319/6 and 199/4, pixel steps per world unit rather than pixel counts, and the
    // inverses are 6/319 and 4/199. The comparisons are exact, so a scale rounded to single
    // precision on the way would fail for x.
    EXPECT_EQ(window.scale_x, 53.166666666666664);
    EXPECT_EQ(window.scale_y, 49.75);
    EXPECT_EQ(window.inverse_scale_x, 0.018808777429467086);
    EXPECT_EQ(window.inverse_scale_y, 0.020100502512562814);
    // Setting the window also converts the centre pixel (160, 100) back to world units: -5 + 160 *
    // 6/319 is -1.9905956 and 2 - 100 * 4/199 is -0.010050251.
    EXPECT_EQ(screen().last_world_point, (WorldPoint { -1.9905956F, -0.010050251F }));
}

TEST_F(GraphicsTest, CornersInAnyOrderGiveTheSameWindow)
{
    picture_window();
    // A copy, not a reference: the calls in the loop overwrite the window held in screen().
    const screen::WorldWindow expected = screen().world_window;
    // With picture_window's own top left and bottom right, these pairs cover top right with bottom
    // left, and bottom left with top right. The result must depend only on the smaller and larger
    // coordinate of each axis.
    for (const auto& [corner1, corner2] : { std::pair { WorldPoint { 1, 2 }, WorldPoint { -5, -2 } },
             std::pair { WorldPoint { -5, -2 }, WorldPoint { 1, 2 } } }) {
        screen::set_world_window(corner1, corner2, screen::WorldOrdinates::grow_upward);
        EXPECT_EQ(screen().world_window.x_min, expected.x_min);
        EXPECT_EQ(screen().world_window.y_max, expected.y_max);
        EXPECT_EQ(screen().world_window.scale_x, expected.scale_x);
    }
}

TEST_F(GraphicsTest, DownwardOrdinatesCountFromTheTop)
{
    screen::set_screen_mode({ 1 });
    // The window spans exactly 319 by 199 units, so the scale is 1 and world and pixel coordinates
    // agree. An upward window would put y = 20 at pixel row 179.
    screen::set_world_window({ 0, 0 }, { 319, 199 }, screen::WorldOrdinates::grow_downward);
    EXPECT_EQ(screen::world_to_pixel({ 10, 20 }), (PixelPoint { 10, 20 }));
    EXPECT_EQ(screen().last_world_point, (WorldPoint { 160, 100 }));
}

TEST_F(GraphicsTest, ColourNumbersAreLimitedToTheModesHighestColour)
{
    screen::set_screen_mode({ 1 });
    // The low byte of the number is taken first and then limited to 3, the highest colour of mode
    // 1. So -1 becomes 255 and then 3, while 256 becomes 0 and draws the background.
    struct Case {
        screen::PlotColour colour;
        std::uint8_t drawn;
    } const cases[] = {
        { 3, 3 },
        { 4, 3 }, // limited, not masked to 0
        { 6, 3 }, // limited, not masked to 2
        { 15, 3 },
        { 254, 3 },
        { 255, 3 },
        { -1, 3 },
        { 2, 2 },
        { 256, 0 },
        { screen::PlotColour::foreground(), 3 },
        { screen::PlotColour::background(), 0 },
    };
    for (const Case& c : cases) {
        // Colour 1 is the expected result of no case, so a second plot that draws nothing cannot
        // pass, not even where 0 is expected.
        screen::plot_point(screen::IntegerPoint { 7, 9 }, 1);
        screen::plot_point(screen::IntegerPoint { 7, 9 }, c.colour);
        EXPECT_EQ(pixels().at(7, 9), c.drawn);
    }
}

TEST_F(GraphicsTest, PointsOutsideTheScreenAreNotDrawnButBecomeTheLastPoint)
{
    picture_window();
    // x = 1.0095 maps to column 320, one past the right edge.
    screen::plot_point(WorldPoint { 1.0095F, 0 }, 15);
    EXPECT_EQ(lit_pixels(), 0);
    EXPECT_EQ(screen().last_point, (PixelPoint { 320, 100 }));

    // Without arguments the world window is dropped, but the last point stays at (320, 100). The
    // relative step of -1 therefore lands on column 319, which shows that the undrawn point was
    // remembered.
    screen::set_world_window();
    screen::plot_point(screen::IntegerPoint { -1, 0 }, 3, screen::PointForm::relative);
    EXPECT_EQ(pixels().at(319, 100), 3);
}

TEST_F(GraphicsTest, RelativeWorldPointsAddToTheLastWorldPoint)
{
    picture_window();
    screen::plot_point(WorldPoint { 0, 0 }, 3);
    // The offset is added in world units, (0, 0) + (1, 1), and only then mapped: 6 * 319/6 is 319
    // and 1 * 49.75 rounds to 50.
    screen::plot_point(WorldPoint { 1, 1 }, 3, screen::PointForm::relative);
    EXPECT_EQ(screen().last_world_point, (WorldPoint { 1, 1 }));
    EXPECT_EQ(pixels().at(319, 50), 3);
}

TEST_F(GraphicsTest, PixelCoordinatesRoundToEvenAndKeepTheirLow16Bits)
{
    screen::set_screen_mode({ 1 });
    // No world window is active here, so the coordinates are taken as pixels. Both are halves and
    // go to the even neighbour: 2.5 to 2, 3.5 to 4.
    screen::plot_point(WorldPoint { 2.5F, 3.5F }, 3);
    EXPECT_EQ(screen().last_point, (PixelPoint { 2, 4 }));
    // The rounded values 65541 and -131065 do not fit in 16 bits. Their low 16 bits are 5 and 7,
    // so the point wraps onto the screen and is drawn there.
    screen::plot_point(WorldPoint { 65536.0F + 5, -65536.0F * 2 + 7 }, 3);
    EXPECT_EQ(screen().last_point, (PixelPoint { 5, 7 }));
    EXPECT_EQ(pixels().at(5, 7), 3);
}

TEST_F(GraphicsTest, AHugeCoordinateOverflowsAfterTheWorldPointIsKept)
{
    start_in_graphics_with_reports_aside();
    picture_window();
    const PixelPoint before = screen().last_point;
    // 1e30 times the scale is far beyond any integer pixel coordinate, so the conversion raises
    // the overflow. The world point is stored before that step and the pixel point after it, so
    // the first has the new value and the second the old one.
    EXPECT_EQ(error_of([] { screen::plot_point(WorldPoint { 1e30F, 0 }, 3); }), RunTimeError::overflow);
    EXPECT_EQ(screen().last_world_point, (WorldPoint { 1e30F, 0 }));
    EXPECT_EQ(screen().last_point, before);
}

TEST_F(GraphicsTest, ARealModeChangeResetsTheScreen)
{
    screen::set_screen_mode({ 1 });
    EXPECT_EQ(pixels().width_px(), 320);
    EXPECT_EQ(lit_pixels(), 0);
    EXPECT_EQ(screen().text_cursor.row, 1);
    EXPECT_EQ(screen().text_cursor.column, 1);
    EXPECT_EQ(screen().last_point, (PixelPoint { 160, 100 }));
    EXPECT_FALSE(screen().world_window.active);
    EXPECT_EQ(screen().text_window_bottom, 24);
    EXPECT_EQ(platform::display().palette, (platform::Palette { { 0x00, 0x3B, 0x3D, 0x3F }, 0x00 }));
}

TEST_F(GraphicsTest, SelectingTheModeInForceChangesNothing)
{
    picture_window();
    screen::plot_point(WorldPoint { 0, 0 }, 3);
    // A position away from the home cell, so that a reset to row 1, column 1 would be noticed.
    screen().text_cursor = { .row = 5, .column = 7 };
    screen::set_screen_mode({ 1 });
    EXPECT_EQ(lit_pixels(), 1);
    EXPECT_EQ(screen().text_cursor.row, 5);
    EXPECT_EQ(screen().text_cursor.column, 7);
    EXPECT_TRUE(screen().world_window.active);
}

TEST_F(GraphicsTest, TheColourSwitchSelectsVideoMode5)
{
    // The second argument is the colour switch. Mode 1 without it runs in video mode 4, as the
    // refusal test below expects.
    screen::set_screen_mode({ 1, 1 });
    EXPECT_EQ(platform::display().display_mode, 5);
    EXPECT_TRUE(screen().colour_switch);
}

TEST_F(GraphicsTest, RefusedModeSelectionsLeaveTheScreenAsItWas)
{
    start_in_graphics_with_reports_aside();
    picture_window();
    screen::plot_point(WorldPoint { 0, 0 }, 3);
    using screen::absent;
    // The cases share one screen without a restart, so a refusal that changed anything would also
    // upset the cases after it. A fifth argument is refused even when absent, and the page cases
    // name a mode or page that is otherwise acceptable, so nothing may be applied before all
    // arguments are checked.
    struct Case {
        const char* what;
        void (*call)();
    } const cases[] = {
        { "no argument list", [] { screen::set_screen_mode({}); } },
        { "value above 255", [] { screen::set_screen_mode({ 256 }); } },
        { "negative value",
            [] {
                screen::set_screen_mode({ absent, -1 });
            } },
        { "fifth argument",
            [] {
                screen::set_screen_mode({ 2, absent, absent, absent, absent });
            } },
        { "mode 3", [] { screen::set_screen_mode({ 3 }); } },
        { "page 1 in mode 2",
            [] {
                screen::set_screen_mode({ 2, absent, 1 });
            } },
        { "visual page 1",
            [] {
                screen::set_screen_mode({ absent, absent, 0, 1 });
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(error_of(c.call), RunTimeError::illegal_function_call);
        EXPECT_EQ(screen().mode, 1);
        EXPECT_EQ(platform::display().display_mode, 4);
        EXPECT_EQ(lit_pixels(), 1);
        EXPECT_TRUE(screen().world_window.active);
    }
}

TEST_F(GraphicsTest, ADisplayWithoutColourGraphicsRefusesModes1And2)
{
    // The host's findings are set before start(), so the program begins on this display.
    host.found = platform::DisplayInfo { .display_mode = 7, .colour_graphics = false };
    host.output_is_console = false;
    start();
    for (const std::int16_t mode : { 1, 2 }) {
        EXPECT_EQ(
            error_of([mode] { screen::set_screen_mode({ mode }); }), RunTimeError::illegal_function_call);
        EXPECT_EQ(platform::display().display_mode, 7);
    }
}

TEST_F(GraphicsTest, ClearingKindsBlankTheirPartsOfTheScreen)
{
    // In a graphics mode kinds 0, 1 and absent clear all 200 pixel rows. Kind 2 clears only the
    // text window, rows 1 to 24 or pixel rows 0 to 191, so the dot at y = 195 survives.
    struct Case {
        screen::Argument kind;
        bool picture_cleared;
        bool bottom_row_cleared;
    } const cases[] = {
        { screen::absent, true, true },
        { 0, true, true },
        { 1, true, true },
        { 2, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind ? *c.kind : -1);
        picture_window();
        pixels().set(100, 100, 3); // inside the text window (row 13)
        pixels().set(100, 195, 3); // on the bottom text row
        screen().text_cursor = { .row = 5, .column = 7 };
        screen::clear_screen(c.kind);
        EXPECT_EQ(pixels().at(100, 195) == 0, c.bottom_row_cleared);
        EXPECT_EQ(pixels().at(100, 100), 0) << "the text window's rows are blanked by every kind";
        EXPECT_EQ(screen().text_cursor.row, 1);
        EXPECT_EQ(screen().text_cursor.column, 1);
        EXPECT_TRUE(screen().world_window.active);
        // Only the kinds that clear the whole picture are checked for moving the last point back
        // to the centre.
        if (c.picture_cleared) {
            EXPECT_EQ(screen().last_point, (PixelPoint { 160, 100 }));
        }
        // Wipes what kind 2 leaves on the bottom row; picture_window would not do it, as mode 1 is
        // already in force.
        screen::clear_screen(0);
    }
    EXPECT_EQ(error_of([] { screen::clear_screen(3); }), RunTimeError::illegal_function_call);
}

TEST_F(GraphicsTest, ClearingTheTextModeBlanksItsRows)
{
    // Unlike in the graphics mode, kind 1 does nothing here and leaves even the cursor in place.
    // Kind 2 again spares row 25 but sends the cursor home.
    struct Case {
        screen::Argument kind;
        bool window_blanked;
        bool bottom_blanked;
        bool cursor_home;
    } const cases[] = {
        { screen::absent, true, true, true },
        { 0, true, true, true },
        { 1, false, false, false },
        { 2, true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind ? *c.kind : -1);
        // Each kind gets a fresh start, so cells and cursor left by the case before cannot affect
        // it.
        start();
        platform::Display& shown = platform::display();
        shown.cell(12, 5) = { 'W', 0x1F };
        shown.cell(25, 5) = { 'B', 0x1F };
        screen().text_cursor = { .row = 9, .column = 9 };
        screen::clear_screen(c.kind);
        EXPECT_EQ(shown.cell(12, 5) == platform::TextCell {}, c.window_blanked);
        EXPECT_EQ(shown.cell(25, 5) == platform::TextCell {}, c.bottom_blanked);
        EXPECT_EQ(screen().text_cursor.row == 1 && screen().text_cursor.column == 1, c.cursor_home);
    }
}

TEST_F(GraphicsTest, ClearingKeepsTheWorldWindowAndRecentres)
{
    picture_window();
    // Moves the last point to (266, 100), away from the centre, so that the recentring can be
    // seen.
    screen::plot_point(WorldPoint { 0, 0 }, 3);
    screen::clear_screen(screen::absent);
    EXPECT_EQ(lit_pixels(), 0);
    EXPECT_EQ(screen().last_point, (PixelPoint { 160, 100 }));
    EXPECT_EQ(screen().last_world_point, (WorldPoint { -1.9905956F, -0.010050251F }));
    EXPECT_TRUE(screen().world_window.active);
}

TEST_F(GraphicsTest, RefusedWorldWindowsAreSwitchedOff)
{
    start_in_graphics_with_reports_aside();
    // Equal coordinates make the window zero units wide or high, which leaves no finite scale for
    // that axis.
    struct Case {
        const char* what;
        void (*call)();
    } const cases[] = {
        { "equal abscissae",
            [] {
                screen::set_world_window({ 1, 0 }, { 1, 5 }, screen::WorldOrdinates::grow_upward);
            } },
        { "equal ordinates",
            [] {
                screen::set_world_window({ 0, 2 }, { 1, 2 }, screen::WorldOrdinates::grow_upward);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets a valid window again in each round, because the refusal before it switched the
        // window off. A refused window therefore does not leave the former one in force.
        picture_window();
        EXPECT_EQ(error_of(c.call), RunTimeError::illegal_function_call);
        EXPECT_FALSE(screen().world_window.active);
    }
}

TEST_F(GraphicsTest, TheTextModeRefusesWorldWindowsAndPoints)
{
    // No mode is selected in this test, so the screen is still in the text mode. The program is
    // started anew between the refusals.
    EXPECT_EQ(error_of([] {
        screen::plot_point(screen::IntegerPoint { 1, 1 });
    }),
        RunTimeError::illegal_function_call);
    start();
    EXPECT_EQ(error_of([] { screen::set_world_window(); }), RunTimeError::illegal_function_call);
    start();
    EXPECT_EQ(error_of([] {
        screen::set_world_window({ 0, 0 }, { 1, 1 }, screen::WorldOrdinates::grow_upward);
    }),
        RunTimeError::illegal_function_call);
}

TEST_F(GraphicsTest, TheFirstScreenOperationTakesTheScreenOverOnce)
{
    EXPECT_FALSE(screen().taken_over);
    screen::clear_screen(screen::absent);
    screen::clear_screen(screen::absent);
    EXPECT_TRUE(screen().taken_over);
    // The host records its calls by name; two clears must leave a single take_over among them.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "take_over"), 1);
}

} // namespace
} // namespace vordel::testing
