/*
 * Runs tables of environments through the choice of how a terminal shows a picture.
 * terminal_picture weighs the environment, whether the pixel size of a cell is known, the form the
 * user asked for and, in some tests, a description of the terminal; picture_symbols separately
 * picks the characters for symbols from the form and the locale. describe_terminal supplies such
 * descriptions, and the form names tie what a user types to the writer that draws it. No case
 * builds on an earlier one.
 */
#include "environment_block.h"
#include "platform/terminal/picture_forms.h"
#include "platform/terminal/terminal_picture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vordel::platform {
namespace {

TEST(TerminalPicture, TheBestPictureTheTerminalCanShow)
{
    // Sixels chosen automatically can depend on the pixel size of a cell: mlterm gets them with it
    // and falls back to symbols in 256 colours without. TERM=dumb gives no picture even beside
    // COLORTERM, and wherever it stands in the list.
    struct Case {
        std::vector<const char*> environment;
        bool cell_pixels_known;
        TerminalPicture expected;
    } const cases[] = {
        { { "TERM=xterm-kitty" }, true, TerminalPicture::kitty },
        // Kitty fits the image to the cells itself.
        { { "TERM=xterm-kitty" }, false, TerminalPicture::kitty },
        { { "TERM=foot" }, true, TerminalPicture::sixel },
        { { "TERM=mlterm" }, true, TerminalPicture::sixel },
        { { "TERM=mlterm" }, false, TerminalPicture::symbols_256 },
        { { "TERM=xterm-256color", "TERM_PROGRAM=WezTerm" }, false, TerminalPicture::symbols_truecolor },
        { { "TERM=xterm-256color", "COLORTERM=truecolor" }, true, TerminalPicture::symbols_truecolor },
        { { "TERM=xterm" }, false, TerminalPicture::symbols_256 },
        { { "TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0" }, false, TerminalPicture::symbols_256 },
        // Inside a multiplexer the outer terminal's graphics would not
        // reach it, whatever the environment it left behind says.
        { { "TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0", "KITTY_WINDOW_ID=1", "TERM_PROGRAM=tmux" },
            true, TerminalPicture::symbols_256 },
        { { "TERM=screen.xterm-256color", "STY=1.pts-0.host", "KITTY_WINDOW_ID=1" }, true,
            TerminalPicture::symbols_256 },
        { { "TERM=xterm-kitty", "TMUX=/tmp/tmux-0/default,1,0" }, true, TerminalPicture::symbols_truecolor },
        { { "TERM=linux" }, false, TerminalPicture::symbols_16 },
        { { "TERM=dumb" }, true, TerminalPicture::none },
        { { "COLORTERM=truecolor", "TERM=dumb" }, false, TerminalPicture::none },
    };
    for (const Case& one : cases) {
        const testing::EnvironmentBlock environment { one.environment };
        SCOPED_TRACE(environment.label() + (one.cell_pixels_known ? "with" : "without") + " cell pixels");
        EXPECT_EQ(terminal_picture(environment.data(), one.cell_pixels_known, PictureForm::automatic),
            one.expected);
    }
}

TEST(TerminalPicture, TheFormTheUserNamesWinsOverWhatTheTerminalIsFoundToHave)
{
    // The pixel size of a cell is passed as unknown throughout, which costs mlterm its sixels in
    // the automatic choice but does not stop a form asked for. Symbols and braille lead to the
    // same values here, as these tell only the colours; picture_symbols picks the characters.
    struct Case {
        const char* term;
        PictureForm form;
        TerminalPicture expected;
    } const cases[] = {
        { "TERM=xterm", PictureForm::kitty, TerminalPicture::kitty },
        // Asked for, sixels are drawn in cells of the usual shape.
        { "TERM=xterm-kitty", PictureForm::sixel, TerminalPicture::sixel },
        { "TERM=xterm", PictureForm::iterm, TerminalPicture::iterm },
        // Symbols keep the most colours the terminal has.
        { "TERM=xterm-kitty", PictureForm::symbols, TerminalPicture::symbols_truecolor },
        { "TERM=foot", PictureForm::braille, TerminalPicture::symbols_256 },
        { "TERM=xterm", PictureForm::symbols, TerminalPicture::symbols_256 },
        { "TERM=linux", PictureForm::braille, TerminalPicture::symbols_16 },
        { "TERM=linux", PictureForm::automatic, TerminalPicture::symbols_16 },
        // A terminal without control sequences can show no picture at all.
        { "TERM=dumb", PictureForm::kitty, TerminalPicture::none },
        { "TERM=dumb", PictureForm::symbols, TerminalPicture::none },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(std::string { one.term } + " form " + std::to_string(static_cast<int>(one.form)));
        const char* const environment[] = { one.term, nullptr };
        EXPECT_EQ(terminal_picture(environment, false, one.form), one.expected);
    }
}

TEST(TerminalPicture, EveryFormHasTheNameTheUserSpellsAndNoOtherNameIsOne)
{
    EXPECT_EQ(picture_form_named("auto"), PictureForm::automatic);
    EXPECT_EQ(picture_form_named("braille"), PictureForm::braille);
    EXPECT_EQ(picture_form_named("iterm"), PictureForm::iterm);
    // Names must match whole and in the same case: "Kitty" and "sixels" fail, and so does
    // "automatic", since that form is spelled "auto".
    for (const std::string_view unknown : { "", "Kitty", "block", "automatic", "sixels" }) {
        EXPECT_FALSE(picture_form_named(unknown)) << unknown;
    }
}

// A name the user may give is drawn by the writer of the form of that name,
// whatever the terminal; a name without its writer would be drawn as another.
TEST(TerminalPicture, EachFormTheUserNamesIsDrawnByTheWriterOfThatName)
{
    // The UTF-8 locale is needed: without it picture_symbols returns ascii for symbols and braille
    // alike, and the two names could not lead to different writers.
    constexpr const char* environment[] = { "TERM=xterm-256color", "LANG=C.UTF-8", nullptr };
    for (const PictureFormName& named : picture_form_names) {
        if (named.form == PictureForm::automatic) {
            continue;
        }
        SCOPED_TRACE(std::string { named.name });
        const TerminalPicture picture = terminal_picture(environment, true, named.form);
        // The name is followed the whole way round: to a form, to a picture and its symbols, to
        // the form drawn from these, and back to a name.
        const DrawnForm drawn = drawn_form(picture, picture_symbols(named.form, environment));
        EXPECT_EQ(picture_form_row(drawn).name, named.name);
    }
}

TEST(TerminalPicture, SymbolsKeepToTheColoursTheTerminalsDescriptionPromises)
{
    // The fields are whether a description was found, whether the cursor can be placed, and the
    // number of colours.
    constexpr TerminalDescription colours_256 { true, true, 256 };
    constexpr TerminalDescription colours_8 { true, true, 8 };
    constexpr TerminalDescription colourless { true, true, 0 };
    // The description outweighs the name: xterm drops to 8 colours when it says 8 and has 256 when
    // it is empty. COLORTERM lifts 256 colours to direct colour but leaves 0 at 0. NO_COLOR counts
    // only when it holds something, be it 1 or yes, so an empty one changes nothing.
    struct Case {
        std::vector<const char*> environment;
        TerminalDescription description;
        TerminalPicture expected;
    } const cases[] = {
        { { "TERM=xterm-256color" }, colours_256, TerminalPicture::symbols_256 },
        { { "TERM=xterm-256color", "COLORTERM=truecolor" }, colours_256, TerminalPicture::symbols_truecolor },
        { { "TERM=xterm-256color", "COLORTERM=24bit" }, colours_256, TerminalPicture::symbols_truecolor },
        { { "TERM=xterm" }, colours_8, TerminalPicture::symbols_8 },
        { { "TERM=linux" }, { true, true, 16 }, TerminalPicture::symbols_16 },
        { { "TERM=vt100" }, colourless, TerminalPicture::symbols_plain },
        // COLORTERM speaks for a colour terminal only.
        { { "TERM=vt100", "COLORTERM=truecolor" }, colourless, TerminalPicture::symbols_plain },
        // A terminal that cannot place its cursor cannot show a picture.
        { { "TERM=printer" }, { true, false, 0 }, TerminalPicture::none },
        // Without a description the terminal is taken as found.
        { { "TERM=xterm" }, {}, TerminalPicture::symbols_256 },
        { { "TERM=xterm-256color", "NO_COLOR=1" }, colours_256, TerminalPicture::symbols_plain },
        { { "TERM=xterm-256color", "NO_COLOR=" }, colours_256, TerminalPicture::symbols_256 },
        { { "TERM=linux", "NO_COLOR=yes" }, {}, TerminalPicture::symbols_plain },
        // Pixels have no colours to take away.
        { { "TERM=xterm-kitty", "NO_COLOR=1" }, colours_256, TerminalPicture::kitty },
    };
    for (const Case& one : cases) {
        const testing::EnvironmentBlock environment { one.environment };
        SCOPED_TRACE(environment.label() + std::to_string(one.description.colours) + " colours");
        EXPECT_EQ(terminal_picture(environment.data(), false, PictureForm::automatic, one.description),
            one.expected);
    }
    // NO_COLOR takes the colours from symbols asked for by name as well, while sixels asked for
    // stay sixels.
    const char* const no_colour[] = { "TERM=xterm-256color", "NO_COLOR=1", nullptr };
    EXPECT_EQ(terminal_picture(no_colour, false, PictureForm::braille, colours_256),
        TerminalPicture::symbols_plain);
    EXPECT_EQ(terminal_picture(no_colour, false, PictureForm::sixel, colours_256), TerminalPicture::sixel);
}

TEST(TerminalPicture, SymbolsAreUnicodeOnlyInALocaleWritingUtf8)
{
    // The part after the dot decides, spelled UTF-8 or utf8, and a modifier such as @euro does not
    // disturb it. An empty variable counts as not set: with LC_ALL= the answer comes from
    // LC_CTYPE. With none of the three set the locale is not UTF-8.
    struct Case {
        std::vector<const char*> environment;
        bool utf8;
    } const cases[] = {
        { { "LANG=C.UTF-8" }, true },
        { { "LANG=en_GB.utf8" }, true },
        { { "LANG=de_DE.UTF-8@euro" }, true },
        { { "LANG=C" }, false },
        { { "LANG=POSIX" }, false },
        { { "LANG=en_US" }, false },
        { { "LANG=en_US.ISO-8859-1" }, false },
        { {}, false },
        // The first set of LC_ALL, LC_CTYPE and LANG decides.
        { { "LANG=C.UTF-8", "LC_ALL=C" }, false },
        { { "LANG=C", "LC_CTYPE=C.UTF-8" }, true },
        { { "LANG=C", "LC_ALL=", "LC_CTYPE=en_US.UTF-8" }, true },
        { { "LC_ALL=C.UTF-8", "LC_CTYPE=C" }, true },
    };
    for (const Case& one : cases) {
        const testing::EnvironmentBlock environment { one.environment };
        SCOPED_TRACE(environment.label());
        EXPECT_EQ(locale_is_utf8(environment.data()), one.utf8);
        // Automatic yields braille just as the form braille does, and the form symbols yields
        // blocks. Outside UTF-8 the three forms make no difference.
        EXPECT_EQ(picture_symbols(PictureForm::braille, environment.data()),
            one.utf8 ? PictureSymbols::braille : PictureSymbols::ascii);
        EXPECT_EQ(picture_symbols(PictureForm::automatic, environment.data()),
            one.utf8 ? PictureSymbols::braille : PictureSymbols::ascii);
        EXPECT_EQ(picture_symbols(PictureForm::symbols, environment.data()),
            one.utf8 ? PictureSymbols::blocks : PictureSymbols::ascii);
    }
}

TEST(TerminalDescription, TheTerminfoDatabaseSaysWhatEachTerminalPromises)
{
    // The values come from the terminfo entries of the machine that runs the test, so it needs
    // entries for the first five names. dumb has an entry but cannot place the cursor, which is
    // not the same as a name without an entry, where described stays false.
    struct Case {
        const char* name;
        TerminalDescription expected;
    } const cases[] = {
        { "xterm-256color", { true, true, 256 } },
        { "xterm", { true, true, 8 } },
        { "vt100", { true, true, 0 } },
        { "linux", { true, true, 8 } },
        { "dumb", { true, false, 0 } },
        { "no-such-terminal", {} },
        { "", {} },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const TerminalDescription found = describe_terminal(one.name);
        // Compared field by field, so that a failure names the value that differs.
        EXPECT_EQ(found.described, one.expected.described);
        EXPECT_EQ(found.addresses_cursor, one.expected.addresses_cursor);
        EXPECT_EQ(found.colours, one.expected.colours);
    }
    // A null pointer is accepted as a name and, like an unknown one, gives no description.
    EXPECT_FALSE(describe_terminal(nullptr).described);
}

} // namespace
} // namespace vordel::platform
