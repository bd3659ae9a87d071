/*
 * Holds the help text, the README and the manual page to the window's one chord list. Each source
 * is cut down to its section on the window, flowed onto one line, and searched for chord
 * spellings, which are then matched with window_chords in both directions. A source that is
 * missing, or whose section no longer opens with the expected words, yields an empty text and
 * fails the test.
 */
#include "app/command_line.h"
#include "platform/window_chords.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace vordel::app {
namespace {

using platform::WindowCommand;

std::string file_text(const std::string& relative)
{
    std::ifstream file { std::string { VORDEL_SOURCE_DIR } + "/" + relative };
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text from the first `from` to the next `to` after it, its lines
// flowed into one.
std::string section(const std::string& text, std::string_view from, std::string_view to)
{
    const std::size_t start = text.find(from);
    if (start == std::string::npos) {
        return {};
    }
    // The search starts past the opening words, so they cannot end their own section; without an
    // end mark the section runs to the end of the text.
    const std::size_t end = text.find(to, start + from.size());
    const std::string lines = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Lets a phrase broken over two lines, such as "toggles full" and "screen", be found as one.
    return std::regex_replace(lines, std::regex { R"(\s+)" }, " ");
}

std::string help_text()
{
    const std::vector<std::string_view> arguments { "--help" };
    // The lookup finds no variable, so the environment of the test run cannot change the help.
    return parse_command_line(arguments, [](const char*) {
        return std::optional<std::string_view> {};
    }).exit->text;
}

// Every chord a text names is a chord of the window's list, each is named,
// and the first command said after a chord is the one the list gives it.
void expect_chords_as_listed(const std::string& text)
{
    struct Said {
        std::string_view words;
        WindowCommand command;
    };
    constexpr Said commands_said[] = {
        { "toggles full screen", WindowCommand::toggle_full_screen },
        { "saves the screen", WindowCommand::save_snapshot },
    };
    ASSERT_FALSE(text.empty());
    const std::regex chord_spelling {
        R"(PrtSc|SysRq|Print Screen|\b(?:(?:Alt|Ctrl|Shift|Super)\+)+[A-Za-z]+\b)"
    };
    std::set<std::string> named;
    for (auto found = std::sregex_iterator(text.begin(), text.end(), chord_spelling);
         found != std::sregex_iterator(); ++found) {
        const std::string spelled = found->str();
        SCOPED_TRACE(spelled);
        named.insert(spelled);
        const auto* listed
            = std::ranges::find(platform::window_chords, spelled, &platform::WindowChord::spelled);
        // Ends the check here, before listed is dereferenced below.
        ASSERT_NE(listed, platform::window_chords.end()) << "a chord the window does not have";
        // npos is the largest size_t, so a phrase that is not found cannot be nearer, and said
        // stays none when no phrase follows.
        std::size_t nearest = std::string::npos;
        WindowCommand said = WindowCommand::none;
        for (const Said& command : commands_said) {
            // Looks onward from the chord, so where two chords share one "toggles full screen"
            // after them, both get that command.
            const std::size_t at = text.find(command.words, static_cast<std::size_t>(found->position()));
            if (at < nearest) {
                nearest = at;
                said = command.command;
            }
        }
        EXPECT_EQ(said, listed->command);
    }
    // The loop above catches chords a text invents; this one catches chords it leaves out.
    for (const platform::WindowChord& chord : platform::window_chords) {
        EXPECT_TRUE(named.contains(std::string { chord.spelled })) << chord.spelled << " is not named";
    }
}

TEST(WindowKeysDocumented, TheHelpTheReadmeAndTheManPageNameTheChordsOfTheOneList)
{
    struct Case {
        const char* name;
        std::string text;
    } const cases[] = {
        { "--help", section(help_text(), "In the window,", "\n\n") },
        { "README.md", section(file_text("README.md"), "- **Window.**", "\n- **") },
        { "vordel.6", section(file_text("packaging/vordel.6"), ".SH KEYS", "\n.SH") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_chords_as_listed(c.text);
    }
    EXPECT_EQ(help_text().find("Ctrl+Alt"), std::string::npos);
}

} // namespace
} // namespace vordel::app
