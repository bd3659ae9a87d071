#include "app/command_line.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace vordel::app {
namespace {

CommandLine parse(std::vector<std::string_view> arguments, std::map<std::string, std::string> entries = {})
{
    return parse_command_line(arguments, [&entries](const char* name) -> std::optional<std::string_view> {
        const auto found = entries.find(name);
        return found == entries.end() ? std::nullopt : std::optional<std::string_view> { found->second };
    });
}

TEST(CommandLine, OptionsSetTheRunAndWinOverTheirEnvironmentEntries)
{
    const CommandLine parsed = parse(
        { "--display=terminal", "--snapshot", "end.png", "--full-screen", "--snapshot-folder=/tmp/shots",
            "--keys-from-window", "--picture", "braille", "--detect" },
        { { "VORDEL_DISPLAY", "none" }, { "VORDEL_SNAPSHOT", "other.png" }, { "VORDEL_PICTURE", "kitty" } });
    ASSERT_TRUE(parsed.settings);
    EXPECT_EQ(parsed.settings->display, "terminal");
    EXPECT_EQ(parsed.settings->picture, "braille");
    EXPECT_EQ(parsed.settings->picture_named_by, "--picture");
    EXPECT_EQ(parsed.settings->snapshot_path, "end.png");
    EXPECT_EQ(parsed.settings->snapshot_folder, "/tmp/shots");
    EXPECT_TRUE(parsed.settings->full_screen);
    EXPECT_TRUE(parsed.settings->keys_from_window);
    EXPECT_TRUE(parsed.settings->detect);
    EXPECT_FALSE(parse({}).settings->detect);
}

TEST(CommandLine, TheEnvironmentEntriesKeepWorkingWithoutOptions)
{
    const CommandLine parsed = parse({},
        { { "VORDEL_DISPLAY", "bogus" }, { "VORDEL_SNAPSHOT", "s.png" }, { "VORDEL_FULL_SCREEN", "1" },
            { "VORDEL_KEYS", "window" }, { "VORDEL_SNAPSHOT_FOLDER", "d" }, { "VORDEL_PICTURE", "png" } });
    ASSERT_TRUE(parsed.settings);
    EXPECT_EQ(parsed.settings->display, "bogus") << "an unknown entry is the host choice's to say";
    EXPECT_EQ(parsed.settings->picture, "png") << "an unknown entry is the host choice's to say";
    EXPECT_EQ(parsed.settings->picture_named_by, "VORDEL_PICTURE");
    EXPECT_EQ(parsed.settings->snapshot_path, "s.png");
    EXPECT_EQ(parsed.settings->snapshot_folder, "d");
    EXPECT_TRUE(parsed.settings->full_screen);
    EXPECT_TRUE(parsed.settings->keys_from_window);
    EXPECT_FALSE(parse({}).settings->full_screen);
}

TEST(CommandLine, HelpAndVersionAreSaidOnStandardOutputWithStatusZero)
{
    const CommandLine help = parse({ "--display=none", "--help" });
    ASSERT_TRUE(help.exit);
    EXPECT_EQ(help.exit->status, 0);
    EXPECT_FALSE(help.exit->to_standard_error);
    EXPECT_TRUE(help.exit->text.starts_with("Usage: vordel [OPTION]...\n"));
    EXPECT_NE(help.exit->text.find("--keys-from-window"), std::string::npos);
    EXPECT_NE(help.exit->text.find("--picture=FORM"), std::string::npos);
    EXPECT_NE(help.exit->text.find("--detect"), std::string::npos);

    const CommandLine version = parse({ "--version" });
    ASSERT_TRUE(version.exit);
    EXPECT_EQ(version.exit->status, 0);
    EXPECT_EQ(version.exit->text, "vordel " + std::string { program_version } + "\n");
    EXPECT_EQ(parse({ "--version", "stray" }).exit->status, 0) << "said as soon as it is met";
}

TEST(CommandLine, BadOptionsValuesAndStrayArgumentsAreRefusedWithStatusTwo)
{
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const CommandLine parsed = parse(c.arguments);
        ASSERT_TRUE(parsed.exit);
        EXPECT_FALSE(parsed.settings);
        EXPECT_EQ(parsed.exit->status, 2);
        EXPECT_TRUE(parsed.exit->to_standard_error);
        EXPECT_EQ(
            parsed.exit->text, std::string { c.message } + "\nTry 'vordel --help' for more information.\n");
    }
}

} // namespace
} // namespace vordel::app
