/*
 * Feeds displays to TerminalOutput and plays the bytes it returns into an emulated terminal, whose
 * cells, colours and cursor are then read back. A full session runs take_over, then frame for each
 * new display, then give_back. What frame returns depends on what the same output object wrote
 * before, so object and emulator must go through the same sequence. Some tests search the raw
 * bytes for control sequences instead, or take a fresh output and terminal as the reference for a
 * screen reached by changes.
 */
#include "environment_block.h"
#include "graphics_glyphs.h"
#include "platform/display.h"
#include "platform/terminal/terminal_description.h"
#include "platform/terminal/terminal_output.h"
#include "support/terminal_emulator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace vordel::platform {
namespace {

using testing::EmulatedTerminal;

// Columns come first here but rows first in EmulatedTerminal, so the matching emulator is { 40,
// 120 }.
constexpr TerminalSize wide_terminal { 120, 40, 0, 0 };
constexpr const char* truecolor_environment[] = { "TERM=xterm-256color", "COLORTERM=truecolor", nullptr };
constexpr const char* dumb_environment[] = { "TERM=dumb", nullptr };

Display text_display(std::uint8_t display_mode)
{
    Display display;
    display.display_mode = display_mode;
    display.text_cells.assign(
        std::size_t { display.info().text_columns } * display.info().text_rows, TextCell {});
    return display;
}

void put_text(Display& display, int row, int column, std::string_view text, std::uint8_t attribute = 0x07)
{
    // Rows and columns count from 1 and nothing wraps, so a caller must leave room: "Ready" from
    // column 75 ends at 79 of 80.
    for (const char character : text) {
        display.cell(row, column++) = TextCell { static_cast<std::uint8_t>(character), attribute };
    }
}

// Mode 4 with the left half of the screen in the palette's white.
Display half_white_picture()
{
    Display display;
    display.display_mode = 4;
    display.frame_buffer.reset(320, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 160; ++x) {
            display.frame_buffer.set(x, y, 3);
        }
    }
    return display;
}

void expect_same_screen(
    const EmulatedTerminal& shown, const EmulatedTerminal& expected, int rows, int columns)
{
    // Colours are compared as the RGB they come out as, so a palette number and a direct colour
    // that look alike count as equal; blink and reverse are not compared. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            ASSERT_EQ(shown.character(row, column), expected.character(row, column));
            ASSERT_EQ(shown.rgb(shown.cell(row, column).fg), expected.rgb(expected.cell(row, column).fg));
            ASSERT_EQ(shown.rgb(shown.cell(row, column).bg), expected.rgb(expected.cell(row, column).bg));
        }
    }
}

TEST(TerminalOutput, MonochromeTextShowsOnTheProgramsOwnScreenAndTheShellsComesBack)
{
    EmulatedTerminal terminal { 40, 120 };
    // Written before the take-over, so that finding it again at the end shows the shell's screen
    // was kept.
    terminal.write("shell$ ");
    TerminalOutput output { TerminalPicture::symbols_truecolor, true, truecolor_environment };
    Display display = text_display(7);
    put_text(display, 3, 1, "Illegal function call in module VORDEL   at address 1000:0021");
    put_text(display, 25, 75, "Ready");
    display.cell(1, 1) = TextCell { 0xC9, 0x07 }; // a box corner

    terminal.write(output.take_over());
    terminal.write(output.frame(display, wide_terminal));

    EXPECT_TRUE(terminal.alternate_screen());
    EXPECT_FALSE(terminal.cursor_visible());
    // The 80 x 25 screen sits in the middle of the 120 x 40 terminal.
    EXPECT_EQ(terminal.text(10, 21, 21), U"Illegal function call");
    // The margins are (120 - 80) / 2 = 20 columns and (40 - 25) / 2 = 7 rows, rounded down: row
    // 25, column 75 of the display lands on row 32, column 95.
    EXPECT_EQ(terminal.text(32, 95, 5), U"Ready");
    EXPECT_EQ(terminal.character(8, 21), U'╔');
    EXPECT_EQ(terminal.text(7, 1, 120), std::u32string(120, U' '));
    EXPECT_TRUE(terminal.default_colours(10, 21));

    terminal.write(output.give_back());
    EXPECT_FALSE(terminal.alternate_screen());
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_EQ(terminal.text(1, 1, 7), U"shell$ ");
}

TEST(TerminalOutput, ColourTextTakesTheTerminalsStandardColoursOfItsAttribute)
{
    // The low four bits are the foreground, the next three the background and the top bit blink.
    // The display counts blue as 1 and red as 4, the terminal the other way round, so those two
    // bits change places: 0x1E is 14 on 1, which becomes 11 on 4.
    struct Case {
        std::uint8_t attribute;
        int foreground; // the terminal's colour number
        int background;
        bool blink;
    } const cases[] = {
        { 0x07, 7, 0, false },
        { 0x1E, 11, 4, false },
        { 0x4F, 15, 1, false },
        { 0x70, 0, 7, false },
        { 0x06, 3, 0, false },
        { 0x8A, 10, 0, true },
        { 0x25, 5, 2, false },
        { 0x39, 12, 6, false },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE("attribute " + std::to_string(one.attribute));
        EmulatedTerminal terminal { 25, 80 };
        TerminalOutput output { TerminalPicture::symbols_truecolor, false, truecolor_environment };
        Display display = text_display(3);
        put_text(display, 5, 10, "AB", one.attribute);
        terminal.write(output.frame(display, TerminalSize { 80, 25, 0, 0 }));
        const VTermScreenCell shown = terminal.cell(5, 11);
        EXPECT_EQ(terminal.character(5, 11), U'B');
        // The index means something only in an indexed colour, hence ASSERT before it is read. A
        // text screen keeps palette numbers even when pictures are drawn in truecolor.
        ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&shown.fg));
        ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&shown.bg));
        EXPECT_EQ(shown.fg.indexed.idx, one.foreground);
        EXPECT_EQ(shown.bg.indexed.idx, one.background);
        EXPECT_EQ(shown.attrs.blink != 0, one.blink);
    }
}

TEST(TerminalOutput, SymbolsFillTheFourByThreeAreaInTheScreensColours)
{
    for (const TerminalPicture picture :
        { TerminalPicture::symbols_truecolor, TerminalPicture::symbols_256, TerminalPicture::symbols_16 }) {
        SCOPED_TRACE("picture " + std::to_string(static_cast<int>(picture)));
        EmulatedTerminal terminal { 40, 120 };
        TerminalOutput output { picture, false, truecolor_environment };
        terminal.write(output.take_over());
        terminal.write(output.frame(half_white_picture(), wide_terminal));
        // 40 rows of twice-as-high cells make 107 columns of 4:3: columns 7 to 113.
        for (int row = 1; row <= 40; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            // 40 * 2 * 4 / 3 is 107 columns, and (120 - 107) / 2 leaves 6 at the left. The white
            // half ends 53.5 columns in, within column 60, so columns 58 and 62 stand clear of the
            // cell that mixes both halves.
            EXPECT_GT(terminal.brightness(row, 8), 200);
            EXPECT_GT(terminal.brightness(row, 58), 200);
            EXPECT_LT(terminal.brightness(row, 62), 40);
            EXPECT_LT(terminal.brightness(row, 112), 40);
            EXPECT_TRUE(terminal.default_colours(row, 6));
            EXPECT_TRUE(terminal.default_colours(row, 114));
        }
    }
}

TEST(TerminalOutput, BrailleSymbolsDrawThePictureWithDotsOnly)
{
    EmulatedTerminal terminal { 40, 120 };
    TerminalOutput output { TerminalPicture::symbols_truecolor, false, truecolor_environment,
        PictureSymbols::braille };
    terminal.write(output.frame(half_white_picture(), wide_terminal));
    // A cell is lit by all its dots in a bright colour or by a bright
    // colour behind none, reverse video counted.
    const auto lit = [&terminal](int row, int column) {
        const VTermScreenCell cell = terminal.cell(row, column);
        const bool dots = terminal.character(row, column) == U'\u28FF';
        // The first != acts as exclusive or: full dots show the foreground, a blank the
        // background, and reverse swaps them. A space in reverse gives false != true, so its
        // foreground is judged.
        return terminal.rgb(dots != (cell.attrs.reverse != 0) ? cell.fg : cell.bg).red > 200;
    };
    for (int row = 1; row <= 40; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        for (int column = 7; column <= 113; ++column) {
            const char32_t shown = terminal.character(row, column);
            // Braille patterns run from U+2800, without dots, to U+28FF, with all eight; beside
            // them only a plain space may appear.
            ASSERT_TRUE(shown == U' ' || (shown >= U'\u2800' && shown <= U'\u28FF')) << column;
        }
        EXPECT_TRUE(lit(row, 8));
        EXPECT_TRUE(lit(row, 58));
        EXPECT_FALSE(lit(row, 62));
        EXPECT_FALSE(lit(row, 112));
    }
}

TEST(TerminalOutput, APixelFormAskedForIsWrittenWhateverTheTerminalIsFoundToBe)
{
    constexpr const char* plain_environment[] = { "TERM=xterm", nullptr };
    struct Case {
        TerminalPicture picture;
        std::string_view starts_image;
    } const cases[] = {
        { TerminalPicture::kitty, "\x1b_G" },
        { TerminalPicture::sixel, "\x1bP" },
        { TerminalPicture::iterm, "\x1b]1337;File=" },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE("picture " + std::to_string(static_cast<int>(one.picture)));
        TerminalOutput output { one.picture, false, plain_environment };
        const std::string frame = output.frame(half_white_picture(), wide_terminal);
        EXPECT_NE(frame.find(one.starts_image), std::string::npos);
        // take_over was not called here, yet the sequence that leaves the alternate screen is
        // expected.
        EXPECT_EQ(output.give_back().find("\x1b[?1049l") != std::string_view::npos, true);
    }
}

// A terminal that holds back an update until it ends takes an end with no
// update begun as a fault: each frame begins one and ends it, once.
TEST(TerminalOutput, EachUpdateBegunIsEndedOnceToTheGiveBack)
{
    constexpr std::string_view begin = "\x1b[?2026h";
    constexpr std::string_view end = "\x1b[?2026l";
    const auto count = [](std::string_view bytes, std::string_view part) {
        int found = 0;
        for (std::size_t at = bytes.find(part); at != std::string_view::npos; at = bytes.find(part, at + 1)) {
            ++found;
        }
        return found;
    };
    for (const TerminalPicture picture : { TerminalPicture::kitty, TerminalPicture::sixel,
             TerminalPicture::iterm, TerminalPicture::symbols_truecolor, TerminalPicture::symbols_plain }) {
        SCOPED_TRACE("picture " + std::to_string(static_cast<int>(picture)));
        TerminalOutput output { picture, false, truecolor_environment };
        std::string bytes { output.take_over() };
        bytes += output.frame(half_white_picture(), wide_terminal);
        // This display differs from the one before on purpose: a frame equal to the last writes
        // nothing and would begin no update. Two frames must give counts of two, so take_over and
        // give_back may add neither a begin nor an end.
        bytes += output.frame(testing::graphics_display(), wide_terminal);
        bytes += output.give_back();
        EXPECT_EQ(count(bytes, begin), 2);
        EXPECT_EQ(count(bytes, end), 2);
        EXPECT_EQ(output.frame_end(), end);
    }
}

// The colours the select-graphic-rendition sequences of these bytes set.
struct ColoursUsed {
    bool direct { false }; // 24-bit
    bool indexed_256 { false };
    bool bright_16 { false }; // the upper 8 of the standard 16
    bool basic_8 { false };
    bool non_ascii { false };
};

// Goes from one ESC [ to the next and reads the run of digits and semicolons behind it. Only a run
// closed by m sets colours; cursor moves end in another letter, and ESC [ ? 2026 h stops at the
// question mark, so both are passed over.
ColoursUsed colours_used(std::string_view bytes)
{
    ColoursUsed used;
    used.non_ascii
        = std::ranges::any_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
         at = bytes.find("\x1b[", at + 1)) {
        const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
        if (end == std::string_view::npos || bytes[end] != 'm') {
            continue;
        }
        std::vector<int> parameters;
        for (std::size_t start = at + 2; start <= end;) {
            // min keeps the search inside this sequence, as the next semicolon may belong to a
            // later one or be missing. An empty parameter counts as 0: in ESC [ m start equals
            // end, so a single 0 is stored and the loop ends.
            const std::size_t stop = std::min(bytes.find(';', start), end);
            parameters.push_back(
                stop == start ? 0 : std::stoi(std::string { bytes.substr(start, stop - start) }));
            start = stop + 1;
        }
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const int parameter = parameters[i];
            // The arguments of 38 and 48 must be stepped over, or they would pass for colours of
            // their own: the 34 in 38;5;34 would count as a basic one. The step is 4 for 2;r;g;b
            // and 2 for 5;n, and the loop adds one more.
            if ((parameter == 38 || parameter == 48) && i + 1 < parameters.size()) {
                used.direct = used.direct || parameters[i + 1] == 2;
                used.indexed_256 = used.indexed_256 || parameters[i + 1] == 5;
                i += parameters[i + 1] == 2 ? 4 : 2;
            } else if ((parameter >= 90 && parameter <= 97) || (parameter >= 100 && parameter <= 107)) {
                used.bright_16 = true;
            } else if ((parameter >= 30 && parameter <= 37) || (parameter >= 40 && parameter <= 47)) {
                used.basic_8 = true;
            }
        }
    }
    return used;
}

// Whether a cell looks lit: the colour that covers it is bright, reverse
// video counted, whatever symbol it holds.
bool looks_lit(const EmulatedTerminal& terminal, int row, int column)
{
    const VTermScreenCell cell = terminal.cell(row, column);
    const char32_t shown = terminal.character(row, column);
    // Character 0, a space and the empty braille pattern have no ink, so it is the background that
    // is seen.
    const bool ink = shown != 0 && shown != U' ' && shown != U'\u2800';
    const Rgb colour = terminal.rgb(ink != (cell.attrs.reverse != 0) ? cell.fg : cell.bg);
    return colour.red + colour.green + colour.blue > 3 * 128;
}

TEST(TerminalOutput, EachTerminalGetsOnlyTheColoursAndCharactersItPromises)
{
    // The values run from the most colours to the fewest, so most <= X reads as "at least X is
    // promised". For a terminal of 8 colours, value 3, bright_16 would need most <= 2 and must
    // stay false.
    enum class Most : std::uint8_t { direct = 0, indexed_256 = 1, colours_16 = 2, colours_8 = 3, none = 4 };
    struct Case {
        std::vector<const char*> environment;
        Most most;
        bool ascii;
    } const cases[] = {
        { { "TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8" }, Most::direct, false },
        { { "TERM=xterm-256color", "LANG=C.UTF-8" }, Most::indexed_256, false },
        { { "TERM=xterm", "LANG=C.UTF-8" }, Most::colours_8, false },
        { { "TERM=linux", "LANG=C.UTF-8" }, Most::colours_8, false },
        { { "TERM=vt100", "LANG=C.UTF-8" }, Most::none, false },
        { { "TERM=xterm-256color", "COLORTERM=truecolor", "NO_COLOR=1", "LANG=C.UTF-8" }, Most::none, false },
        { { "TERM=xterm-256color", "LANG=C" }, Most::indexed_256, true },
        { { "TERM=vt100", "LC_ALL=C", "LANG=C.UTF-8" }, Most::none, true },
    };
    for (const Case& one : cases) {
        const testing::EnvironmentBlock environment { one.environment };
        SCOPED_TRACE(environment.label());
        // TERM must be the first string of each case: substr(5) drops "TERM=" and passes on the
        // rest, which still ends in the null of the same string, as the name to look up.
        const TerminalPicture picture = terminal_picture(environment.data(), false, PictureForm::automatic,
            describe_terminal(std::string_view { *environment.data() }.substr(5).data()));
        // Symbols fitted to the 4:3 area, and braille with each pixel its
        // own dots, 4:3 with margins.
        struct Size {
            TerminalSize size;
            // Where the caption drawn at row 1, column 1 begins. At 160 x 50 the picture is 50 * 2
            // * 4 / 3 = 133 columns wide with 13 to its left, hence column 14; pixel row 4, the
            // middle of the first text row, times 50 / 200 is 1, hence the second row.
            int caption_row;
            int caption_column;
            int ascii_caption_column;
        } const sizes[] = { { wide_terminal, 1, 7, 7 }, { { 160, 50, 0, 0 }, 2, 14, 14 } };
        for (const Size& at : sizes) {
            SCOPED_TRACE(std::to_string(at.size.columns) + " columns");
            TerminalOutput output { picture, false, environment.data(),
                picture_symbols(PictureForm::automatic, environment.data()) };
            Display display = half_white_picture();
            testing::draw_text(display, 1, 1, "lOOK FOR 113355", 3);
            std::string bytes { output.take_over() };
            bytes += output.frame(display, at.size);
            bytes += output.give_back();

            const ColoursUsed used = colours_used(bytes);
            // Direct colour must appear where it is promised; the smaller sets are only bounded
            // from above, as a picture need not use them.
            EXPECT_EQ(used.direct, one.most == Most::direct);
            EXPECT_TRUE(!used.indexed_256 || one.most <= Most::indexed_256);
            EXPECT_TRUE(!used.bright_16 || one.most <= Most::colours_16);
            EXPECT_TRUE(!used.basic_8 || one.most <= Most::colours_8);
            EXPECT_EQ(used.non_ascii, !one.ascii);

            // give_back is called once more below, only to learn how many bytes to cut off the
            // end, so it must return the same length both times.
            EmulatedTerminal terminal { at.size.rows, at.size.columns };
            // What the picture showed, before the terminal was given back.
            terminal.write(std::string_view { bytes }.substr(0, bytes.size() - output.give_back().size()));
            // Row 3 lies below the caption at both sizes. The white half ends near column 60 on
            // the smaller terminal and 80 on the larger, so column 20 is lit and column 100 dark
            // on both.
            for (int row = 3; row <= 40; ++row) {
                SCOPED_TRACE("row " + std::to_string(row));
                EXPECT_TRUE(looks_lit(terminal, row, 20));
                EXPECT_FALSE(looks_lit(terminal, row, 100));
            }
            EXPECT_EQ(
                terminal.text(at.caption_row, one.ascii ? at.ascii_caption_column : at.caption_column, 15),
                U"lOOK FOR 113355");
        }
    }
}

TEST(TerminalOutput, TextDrawnIntoAPictureReadsAsTheTerminalsOwnCharacters)
{
    EmulatedTerminal terminal { 40, 120 };
    TerminalOutput output { TerminalPicture::symbols_256, false, truecolor_environment };
    Display display = testing::graphics_display();
    testing::draw_text(display, 23, 1, "PRESS ANY KEY TO CONTINUE", 3);
    terminal.write(output.frame(display, wide_terminal));
    // The middle of text row 23 is pixel row 180, and 180 * 40 / 200 = 36 is the 37th row. The
    // letters take neighbouring cells, although 8 pixels of the picture span more than two
    // columns.
    EXPECT_EQ(terminal.text(37, 7, 25), U"PRESS ANY KEY TO CONTINUE");
    EXPECT_GT(terminal.rgb(terminal.cell(37, 7).fg).red, 200);
}

// What a frame writes after another is only the change, yet it leaves the
// same screen as drawing the frame whole on a fresh terminal.
TEST(TerminalOutput, AFrameWritesOnlyTheChangeAndNothingWhenNothingChanged)
{
    struct Case {
        const char* name;
        bool monochrome;
        Display before;
        Display after;
    };
    Display text_before = text_display(3);
    put_text(text_before, 2, 1, "first line", 0x1F);
    Display text_after = text_before;
    put_text(text_after, 12, 30, "changed", 0x4E);
    Display picture_after = half_white_picture();
    for (int y = 100; y < 108; ++y) {
        for (int x = 200; x < 240; ++x) {
            picture_after.frame_buffer.set(x, y, 2);
        }
    }
    const Case cases[] = {
        { "text", false, text_before, text_after },
        { "monochrome text", true, text_before, text_after },
        { "symbols", false, half_white_picture(), picture_after },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        EmulatedTerminal terminal { 40, 120 };
        TerminalOutput output { TerminalPicture::symbols_truecolor, one.monochrome, truecolor_environment };
        const std::string whole = output.frame(one.before, wide_terminal);
        terminal.write(whole);
        // An unchanged display must yield no bytes at all, not even the begin and end of an
        // update.
        EXPECT_EQ(output.frame(one.before, wide_terminal), "");
        const std::string change = output.frame(one.after, wide_terminal);
        terminal.write(change);
        EXPECT_FALSE(change.empty());
        EXPECT_LT(change.size(), whole.size() / 4);

        EmulatedTerminal fresh { 40, 120 };
        // An output that has written nothing yet draws the whole screen; the first one would
        // return only a change.
        TerminalOutput fresh_output { TerminalPicture::symbols_truecolor, one.monochrome,
            truecolor_environment };
        fresh.write(fresh_output.frame(one.after, wide_terminal));
        expect_same_screen(terminal, fresh, 40, 120);
    }
}

TEST(TerminalOutput, ANewSizeOrAForgottenScreenIsDrawnWholeAgain)
{
    EmulatedTerminal terminal { 40, 120 };
    TerminalOutput output { TerminalPicture::symbols_truecolor, false, truecolor_environment };
    const Display picture = half_white_picture();
    terminal.write(output.frame(picture, wide_terminal));

    terminal.resize(30, 100);
    // The output learns of the new size only through this argument. The emulator is resized first,
    // so that the bytes meet a screen of the size they were made for.
    terminal.write(output.frame(picture, TerminalSize { 100, 30, 0, 0 }));
    EmulatedTerminal fresh { 30, 100 };
    TerminalOutput fresh_output { TerminalPicture::symbols_truecolor, false, truecolor_environment };
    fresh.write(fresh_output.frame(picture, TerminalSize { 100, 30, 0, 0 }));
    expect_same_screen(terminal, fresh, 30, 100);

    // After a stop the terminal showed the shell's screen.
    terminal.write("\x1b[2J");
    // Without this the output would still take the picture as shown and write nothing for the same
    // display, leaving the cleared screen blank.
    output.forget();
    terminal.write(output.frame(picture, TerminalSize { 100, 30, 0, 0 }));
    expect_same_screen(terminal, fresh, 30, 100);
}

TEST(TerminalOutput, ADumbTerminalGetsEachNewScreenAsPlainLines)
{
    TerminalOutput output { TerminalPicture::none, false, dumb_environment };
    EXPECT_EQ(output.take_over(), "");
    EXPECT_EQ(output.give_back(), "");
    Display display = text_display(7);
    put_text(display, 1, 1, "Illegal function call");
    put_text(display, 3, 1, "Hit any key to return to system");

    // Blanks at the end of a row and the empty rows after the last text are dropped, while the
    // empty row 2 between the texts remains as a line. A repeated screen and a wholly blank one
    // add nothing.
    EXPECT_EQ(output.frame(display, wide_terminal),
        "Illegal function call\r\n\r\nHit any key to return to system\r\n");
    EXPECT_EQ(output.frame(display, wide_terminal), "");
    EXPECT_EQ(output.frame(text_display(7), wide_terminal), "");
}

} // namespace
} // namespace vordel::platform
