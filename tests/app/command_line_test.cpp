/*
 * Tests how command line options and environment entries turn into either the settings of a run or
 * a message with an exit status. The tests go through the parse helper, which feeds the parser a
 * map in place of the process environment, so results do not depend on the machine they run on.
 * They check that options beat entries, that a bad option stops the run while a bad entry only
 * leaves a note, and the exact wording of the messages.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace vordel::app {
namespace {

CommandLine parse(std::vector<std::string_view> arguments, std::map<std::string, std::string> entries = {})
{
    // The lookup gives nullopt for a name not in the map, which keeps an entry that is not set
    // apart from one set to an empty value. The view points into the map, which lives until parse
    // returns.
    return parse_command_line(arguments, [&entries](const char* name) -> std::optional<std::string_view> {
        const auto found = entries.find(name);
        return found == entries.end() ? std::nullopt : std::optional<std::string_view> { found->second };
    });
}

// The help's words with every run of spaces and line ends as one space.
std::string flowed(std::string_view text)
{
    std::string words;
    for (const char c : text) {
        if (c != ' ' && c != '\n') {
            words += c;
        } else if (!words.ends_with(' ')) {
            words += ' ';
        }
    }
    return words;
}

TEST(CommandLine, OptionsSetTheRunAndWinOverTheirEnvironmentEntries)
{
    // Mixes both ways of giving a value, joined by = and as the next argument. The three entries
    // name other values than the options, so an entry that won would show up below.
    const CommandLine parsed = parse(
        { "--display=terminal", "--snapshot", "end.png", "--full-screen", "--snapshot-folder=/tmp/shots",
            "--keys-from-window", "--picture", "braille", "--detect" },
        { { "VORDEL_DISPLAY", "none" }, { "VORDEL_SNAPSHOT", "other.png" }, { "VORDEL_PICTURE", "kitty" } });
    ASSERT_TRUE(parsed.settings);
    EXPECT_EQ(parsed.settings->display, DisplayChoice::terminal);
    // The choice is kept together with the wording that asked for it; the entry's counterpart in
    // the next test is "VORDEL_DISPLAY=mono".
    EXPECT_EQ(parsed.settings->display_asked, "--display=terminal");
    EXPECT_EQ(parsed.settings->picture, platform::PictureForm::braille);
    EXPECT_EQ(parsed.settings->snapshot_path, "end.png");
    EXPECT_EQ(parsed.settings->snapshot_folder, "/tmp/shots");
    EXPECT_TRUE(parsed.settings->full_screen);
    EXPECT_TRUE(parsed.settings->keys_from_window);
    EXPECT_TRUE(parsed.settings->detect);
    EXPECT_FALSE(parse({}).settings->detect);
    EXPECT_TRUE(parsed.settings->notes.empty()) << "an entry an option stands for is not read";
}

TEST(CommandLine, TheEnvironmentEntriesKeepWorkingWithoutOptions)
{
    const CommandLine parsed = parse({},
        { { "VORDEL_DISPLAY", "mono" }, { "VORDEL_SNAPSHOT", "s.png" }, { "VORDEL_FULL_SCREEN", "1" },
            { "VORDEL_KEYS", "window" }, { "VORDEL_SNAPSHOT_FOLDER", "d" }, { "VORDEL_PICTURE", "sixel" } });
    ASSERT_TRUE(parsed.settings);
    EXPECT_EQ(parsed.settings->display, DisplayChoice::mono);
    EXPECT_EQ(parsed.settings->display_asked, "VORDEL_DISPLAY=mono");
    EXPECT_EQ(parsed.settings->picture, platform::PictureForm::sixel);
    EXPECT_EQ(parsed.settings->snapshot_path, "s.png");
    EXPECT_EQ(parsed.settings->snapshot_folder, "d");
    EXPECT_TRUE(parsed.settings->full_screen);
    EXPECT_TRUE(parsed.settings->keys_from_window);
    EXPECT_FALSE(parse({}).settings->full_screen);
    // These two entries are switches with a single value that counts here: "yes" is not "1" and
    // "terminal" is not "window", so both stay off.
    EXPECT_FALSE(
        parse({}, { { "VORDEL_FULL_SCREEN", "yes" }, { "VORDEL_KEYS", "terminal" } }).settings->full_screen);
    EXPECT_EQ(parse({}).settings->display, DisplayChoice::automatic);
}

// An entry is never refused: a value that is none of its choices is said
// before the run, and the choice is left automatic.
TEST(CommandLine, AnEntryOfNoKnownChoiceIsSaidAndLeavesTheChoiceAutomatic)
{
    const CommandLine parsed = parse({}, { { "VORDEL_DISPLAY", "tv" }, { "VORDEL_PICTURE", "png" } });
    ASSERT_TRUE(parsed.settings);
    EXPECT_EQ(parsed.settings->display, DisplayChoice::automatic);
    EXPECT_EQ(parsed.settings->picture, platform::PictureForm::automatic);
    // Compares the whole list, so the notes must come in this order, display before picture, with
    // nothing else among them.
    EXPECT_EQ(parsed.settings->notes,
        (std::vector<std::string> {
            "VORDEL_DISPLAY=tv is none of window, terminal, mono, none; choosing the display automatically",
            "VORDEL_PICTURE=png is none of kitty, sixel, iterm, symbols, braille, auto; choosing the picture "
            "automatically" }));
    // The same bad entries again, now each with an option beside it: they are not consulted, so no
    // note is left.
    const CommandLine over = parse(
        { "--display=none", "--picture=auto" }, { { "VORDEL_DISPLAY", "tv" }, { "VORDEL_PICTURE", "png" } });
    ASSERT_TRUE(over.settings);
    EXPECT_TRUE(over.settings->notes.empty()) << "the options stand for the entries";
}

// Each choice's every name reaches its choice, from the option and from the entry alike.
TEST(CommandLine, EveryNameOfAChoiceIsTaken)
{
    // Runs over the parser's own table of names, so a name added there is tested without a change
    // here.
    for (const DisplayChoiceName& named : display_choice_names) {
        SCOPED_TRACE(named.name);
        // The arguments are passed as string views, so the joined text needs a named string that
        // outlives the call.
        const std::string option = "--display=" + std::string { named.name };
        EXPECT_EQ(parse({ option }).settings->display, named.choice);
        EXPECT_EQ(
            parse({}, { { "VORDEL_DISPLAY", std::string { named.name } } }).settings->display, named.choice);
    }
    for (const platform::PictureFormName& named : platform::picture_form_names) {
        SCOPED_TRACE(named.name);
        const std::string option = "--picture=" + std::string { named.name };
        EXPECT_EQ(parse({ option }).settings->picture, named.form);
        EXPECT_EQ(
            parse({}, { { "VORDEL_PICTURE", std::string { named.name } } }).settings->picture, named.form);
    }
}

TEST(CommandLine, HelpAndVersionAreSaidOnStandardOutputWithStatusZero)
{
    // A valid option before --help does not keep the help from being given.
    const CommandLine help = parse({ "--display=none", "--help" });
    ASSERT_TRUE(help.exit);
    EXPECT_EQ(help.exit->status, 0);
    EXPECT_FALSE(help.exit->to_standard_error);
    EXPECT_TRUE(help.exit->text.starts_with("Usage: vordel [OPTION]...\n"));
    EXPECT_NE(help.exit->text.find("--keys-from-window"), std::string::npos);
    EXPECT_NE(help.exit->text.find("--detect"), std::string::npos);
    EXPECT_NE(help.exit->text.find("--picture=FORM"), std::string::npos);
    // Searched in the flowed text because the help wraps its lines, and a line end may fall inside
    // the list of names.
    EXPECT_NE(
        flowed(help.exit->text).find("kitty, sixel, iterm, symbols, braille or auto"), std::string::npos);
    EXPECT_NE(flowed(help.exit->text).find("window, terminal, mono or none"), std::string::npos);
    EXPECT_NE(help.exit->text.find("[VORDEL_FULL_SCREEN=1]"), std::string::npos);
    EXPECT_TRUE(help.exit->text.ends_with("\nAn option wins over the environment entry beside it.\n"));
    // Checks that no help line is longer than 79 characters. The walk relies on the text ending in
    // a line end, as expected just above: each find then succeeds and line_start moves past it.
    std::size_t line_start = 0;
    while (line_start < help.exit->text.size()) {
        const std::size_t line_end = help.exit->text.find('\n', line_start);
        EXPECT_LE(line_end - line_start, 79U) << help.exit->text.substr(line_start, line_end - line_start);
        line_start = line_end + 1;
    }

    const CommandLine version = parse({ "--version" });
    ASSERT_TRUE(version.exit);
    EXPECT_EQ(version.exit->status, 0);
    EXPECT_EQ(version.exit->text, "vordel " + std::string { program_version } + "\n");
    // The stray argument would be refused with status 2 if it were reached, so status 0 shows that
    // parsing stops at --version.
    EXPECT_EQ(parse({ "--version", "stray" }).exit->status, 0) << "said as soon as it is met";
}

TEST(CommandLine, BadOptionsValuesAndStrayArgumentsAreRefusedWithStatusTwo)
{
    // Each row pairs arguments with the first line of the message; the hint about --help is added
    // in the loop. Only words with two dashes and a name count as options, so "-h" and "--" are
    // reported as unexpected arguments. An empty value after = is reported like a missing one. The
    // pace rows cover an unknown machine, a multiple below the range and a multiple with trailing
    // letters.
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view message;
    } const cases[] = {
        { { "--bogus" }, "vordel: unknown option '--bogus'" },
        { { "-h" }, "vordel: unexpected argument '-h'" },
        { { "picture.png" }, "vordel: unexpected argument 'picture.png'" },
        { { "--" }, "vordel: unexpected argument '--'" },
        { { "--display=tv" }, "vordel: --display=tv is none of window, terminal, mono, none" },
        { { "--display" }, "vordel: option '--display' needs a value" },
        { { "--picture=png" },
            "vordel: --picture=png is none of kitty, sixel, iterm, symbols, braille, auto" },
        { { "--picture=" }, "vordel: option '--picture' needs a value" },
        { { "--snapshot=" }, "vordel: option '--snapshot' needs a value" },
        { { "--full-screen=yes" }, "vordel: option '--full-screen' takes no value" },
        { { "--help=me" }, "vordel: option '--help' takes no value" },
        { { "--pace=286" },
            "vordel: --pace=286 is none of none, 8088, 80286 (with :N, N from 1 to 1000000)" },
        { { "--pace=8088:0" },
            "vordel: --pace=8088:0 is none of none, 8088, 80286 (with :N, N from 1 to 1000000)" },
        { { "--pace=8088:2x" },
            "vordel: --pace=8088:2x is none of none, 8088, 80286 (with :N, N from 1 to 1000000)" },
    };
    for (const Case& c : cases) {
        // front() needs at least one argument, so a row with an empty list must not be added here.
        SCOPED_TRACE(c.arguments.front());
        const CommandLine parsed = parse(c.arguments);
        // Must be an ASSERT, as the checks below dereference exit.
        ASSERT_TRUE(parsed.exit);
        EXPECT_FALSE(parsed.settings);
        EXPECT_EQ(parsed.exit->status, 2);
        EXPECT_TRUE(parsed.exit->to_standard_error);
        EXPECT_EQ(
            parsed.exit->text, std::string { c.message } + "\nTry 'vordel --help' for more information.\n");
    }
}

TEST(CommandLine, APaceIsAMachineAtAWholeMultipleOfItsSpeed)
{
    using runtime::pace::Machine;
    // Without a multiple the speed is 1, and "80286:25" gives speed 25 and wins over the entry.
    // The word "list" only has a meaning as an option: as an entry it leaves the machine at none
    // and the run goes on.
    struct Case {
        std::vector<std::string_view> arguments;
        std::map<std::string, std::string> entries;
        Machine machine;
        std::uint32_t speed;
    } const cases[] = {
        { {}, {}, Machine::none, 1 },
        { { "--pace=8088" }, {}, Machine::pc_8088, 1 },
        { { "--pace", "80286:25" }, { { "VORDEL_PACE", "8088" } }, Machine::at_80286, 25 },
        { {}, { { "VORDEL_PACE", "80286" } }, Machine::at_80286, 1 },
        { {}, { { "VORDEL_PACE", "list" } }, Machine::none, 1 },
    };
    for (const Case& c : cases) {
        // The rows without options have no last argument to name, and back() on an empty vector is
        // undefined.
        SCOPED_TRACE(c.arguments.empty() ? "entries" : c.arguments.back());
        const CommandLine parsed = parse(c.arguments, c.entries);
        ASSERT_TRUE(parsed.settings);
        EXPECT_EQ(parsed.settings->pace, c.machine);
        EXPECT_EQ(parsed.settings->pace_speed, c.speed);
    }
    // As an option, list ends the parse with status 0 before the stray argument is met, and the
    // machines go to standard output.
    const CommandLine listed = parse({ "--pace=list", "stray" });
    ASSERT_TRUE(listed.exit);
    EXPECT_EQ(listed.exit->status, 0);
    EXPECT_FALSE(listed.exit->to_standard_error);
    EXPECT_NE(listed.exit->text.find("80286"), std::string::npos);
}

} // namespace
} // namespace vordel::app
