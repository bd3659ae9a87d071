/*
 * Checks printing, line ends, scrolling and cursor placement on the 40-column screen of mode 1.
 * The tests place the cursor, call a text operation, and read the cursor and the pixels back. Rows
 * 1 to 24 form the window that scrolls, and row 25 can be reached only by placing the cursor
 * there. With redirected output the same printing goes to the host's byte stream, which keeps a
 * column of its own.
 */
#include "platform/font8x8.h"
#include "screen/graphics.h"
#include "screen/text_keys.h"
#include "support/screen_test.h"

#include <string>

namespace vordel::testing {
namespace {

using runtime::RunTimeError;
using screen::absent;

class TextOutputTest : public ScreenTest {
protected:
    // The base setup has to run first, as it starts the program whose mode is then changed.
    void SetUp() override
    {
        ScreenTest::SetUp();
        screen::set_screen_mode({ 1 });
    }

    static void print(const std::string& text) { screen::print_line(runtime::Text::constant(text)); }
    // Writes the position directly, without the argument checks of locate_cursor.
    static void cursor_at(int row, int column)
    {
        screen().text_cursor.row = static_cast<std::uint8_t>(row);
        screen().text_cursor.column = static_cast<std::uint8_t>(column);
    }

    // Whether the cell shows the glyph of the code in the text colour.
    static bool cell_shows(int row, int column, std::uint8_t code)
    {
        const platform::Glyph& glyph = platform::glyph(code);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The highest bit of a glyph row is its leftmost pixel. Cells are 8 by 8 and
                // counted from 1, so row 3, column 20 covers x 152 to 159 and y 16 to 23. Unset
                // bits must show 0, so leftovers of another glyph fail too.
                const bool set = (glyph[y] >> (7 - x)) & 1U;
                if (pixels().at((column - 1) * 8 + x, (row - 1) * 8 + y) != (set ? 3 : 0)) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(TextOutputTest, TextsWrapAtTheRightEdgeAndEndTheirLine)
{
    // A text fits when column + length - 1 is at most 40: from column 20, 21 characters end at 40,
    // while 30 would end at 49 and start on the next row. In column 1 no line end goes first,
    // however long the text is. The 256 characters start on row 4 and take 7 rows, 4 to 10, so the
    // cursor ends on row 11.
    struct Case {
        std::size_t length;
        int row, column; // where printing starts
        int first_row, first_column; // where the first character lands
        int end_row; // the cursor's row after the line end
    } const cases[] = {
        { 40, 3, 1, 3, 1, 4 }, // fills the row exactly: no empty row after it
        { 41, 3, 1, 3, 1, 5 }, // one character wraps
        { 30, 3, 20, 4, 1, 5 }, // does not fit: a line end first
        { 21, 3, 20, 3, 20, 4 }, // fits exactly
        { 0, 3, 17, 3, 17, 4 }, // only the line end
        { 256, 3, 5, 4, 1, 11 }, // never counts as fitting
        { 58, 1, 1, 1, 1, 3 }, // the caption: rows 1 and 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << " characters at " << c.row << "," << c.column);
        std::string text(c.length, 'A');
        if (!text.empty()) {
            text.back() = 'Z';
        }
        cursor_at(c.row, c.column);
        print(text);
        if (c.length > 0) {
            EXPECT_TRUE(cell_shows(c.first_row, c.first_column, 'A'));
        }
        EXPECT_EQ(screen().text_cursor.row, c.end_row);
        EXPECT_EQ(screen().text_cursor.column, 1);
        // Blanks the screen so that an A from this case cannot satisfy the next one.
        screen::clear_screen(absent);
    }
}

TEST_F(TextOutputTest, ARowFilledToTheLastColumnWaitsInColumn41)
{
    cursor_at(2, 1);
    const std::string full(40, 'X');
    for (const char c : full) {
        screen::draw_glyph(2, screen().text_cursor.column, static_cast<std::uint8_t>(c));
        // draw_glyph is given its position and the test advances the cursor itself, so column 41
        // means the row is full and no line end has happened yet.
        ++screen().text_cursor.column;
    }
    EXPECT_EQ(screen().text_cursor.column, 41);
    // An absent column keeps the present one without checking it, so 41 survives here although an
    // explicit 41 is refused.
    screen::locate_cursor(5, absent);
    EXPECT_EQ(screen().text_cursor.row, 5);
    EXPECT_EQ(screen().text_cursor.column, 41);
}

TEST_F(TextOutputTest, ALineEndOnTheWindowsBottomRowScrollsTheWindowOnly)
{
    for (const int start_row : { 24, 25 }) {
        SCOPED_TRACE(start_row);
        // Removes the dots that the round before left on rows 1, 23 and 25.
        screen::clear_screen(absent);
        pixels().set(3, 3, 3); // row 1: scrolled away
        pixels().set(3, 11, 3); // row 2: moves to row 1
        pixels().set(3, 187, 3); // row 24: moves to row 23, row 24 blanked
        pixels().set(3, 195, 3); // row 25: untouched
        cursor_at(start_row, 9);
        screen::new_line();
        // Scrolling moves everything up by 8 pixel rows: the dot at y = 11 arrives at 3 and the
        // one at 187 at 179. Row 25 lies below the window and keeps its dot, even when the line
        // end started there.
        EXPECT_EQ(pixels().at(3, 3), 3);
        EXPECT_EQ(pixels().at(3, 11), 0);
        EXPECT_EQ(pixels().at(3, 179), 3);
        EXPECT_EQ(pixels().at(3, 187), 0);
        EXPECT_EQ(pixels().at(3, 195), 3);
        EXPECT_EQ(screen().text_cursor.row, 24);
        EXPECT_EQ(screen().text_cursor.column, 1);
    }
}

TEST_F(TextOutputTest, NextLinePositionTellsTheRowAndTheScroll)
{
    struct Case {
        std::uint8_t row;
        std::uint8_t next_row;
        bool must_scroll;
    } const cases[] = { { 1, 2, false }, { 23, 24, false }, { 24, 24, true }, { 25, 24, true } };
    for (const Case& c : cases) {
        const screen::NextLine next = screen::next_line_position(c.row);
        // The row is a byte, which a stream would print as a character; the conversion to int
        // makes the message show a number.
        EXPECT_EQ(next.row, c.next_row) << int { c.row };
        EXPECT_EQ(next.must_scroll, c.must_scroll) << int { c.row };
    }
}

TEST_F(TextOutputTest, LocateCursorAcceptsTheBottomRowAndRefusesOutOfRangeArguments)
{
    screen::locate_cursor(25, 1);
    EXPECT_EQ(screen().text_cursor.row, 25);
    screen::locate_cursor(23, 1);
    EXPECT_EQ(screen().text_cursor.row, 23);

    // Each call breaks one limit: row 1 to 25, column 1 to 40, visibility 0 or 1, cursor lines
    // below 32. A stop line without a start line is refused as well.
    struct Case {
        const char* what;
        void (*call)();
    } const refusals[] = {
        { "row 0", [] { screen::locate_cursor(0, 1); } },
        { "row 26", [] { screen::locate_cursor(26, 1); } },
        { "column 0", [] { screen::locate_cursor(1, 0); } },
        { "column 41", [] { screen::locate_cursor(1, 41); } },
        { "row 256", [] { screen::locate_cursor(256, absent); } },
        { "negative column", [] { screen::locate_cursor(absent, -1); } },
        { "visible 2", [] { screen::locate_cursor(absent, absent, 2); } },
        { "start line 32", [] { screen::locate_cursor(absent, absent, absent, 32); } },
        { "stop line 32", [] { screen::locate_cursor(absent, absent, absent, 0, 32); } },
        { "stop line alone", [] { screen::locate_cursor(absent, absent, absent, absent, 7); } },
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.what);
        start_in_graphics_with_reports_aside();
        // Sets a known position away from home, so that a refused call that moved the cursor, or
        // sent it home, would show.
        screen::locate_cursor(10, 10);
        EXPECT_EQ(error_of(c.call), RunTimeError::illegal_function_call);
        EXPECT_EQ(screen().text_cursor.row, 10);
        EXPECT_EQ(screen().text_cursor.column, 10);
    }
}

TEST_F(TextOutputTest, CursorSettingsStayWhenALaterArgumentIsRefused)
{
    start_in_graphics_with_reports_aside();
    EXPECT_EQ(error_of([] { screen::locate_cursor(0, absent, 1, 4); }), RunTimeError::illegal_function_call);
    EXPECT_EQ(screen().text_cursor.cursor_visible, 1);
    EXPECT_EQ(screen().text_cursor.cursor_start_line, 4);
    EXPECT_EQ(screen().text_cursor.cursor_stop_line, 4);
}

TEST_F(TextOutputTest, RedirectedOutputReceivesTheBytesAndALineEnd)
{
    host.output_is_console = false;
    start();
    // The redirection is set before start(), and mode 1 is then selected again for the new run.
    screen::set_screen_mode({ 1 });
    print("ABC");
    print(std::string(39, 'x')); // fits after a line end: column 1
    // Sets the stream's own column, not the text cursor's. From column 5, 37 characters would end
    // at 41, one too many, which explains the empty line before the y's in the expected bytes.
    screen::console_state().stream_column = 5;
    print(std::string(37, 'y')); // does not fit from column 5: line end first
    EXPECT_EQ(
        host.output_text(), "ABC\r\n" + std::string(39, 'x') + "\r\n\r\n" + std::string(37, 'y') + "\r\n");
    for (const std::uint8_t colour : pixels().pixels()) {
        // ASSERT stops at the first lit pixel instead of reporting each of them.
        ASSERT_EQ(colour, 0) << "nothing is drawn";
    }
    EXPECT_EQ(screen().text_cursor.row, 1);
}

} // namespace
} // namespace vordel::testing
