#include "app/command_line.h"

#include "app/option_table.h"
#include "platform/message.h"
#include "platform/window_chords.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vordel::app {

namespace {

// The help's columns: the options, their text from here, and the entries'
// names ending at the right edge.
constexpr std::size_t help_text_column = 24;
constexpr std::size_t help_right_edge = 74;

constexpr std::string_view usage_head = R"(Usage: vordel [OPTION]...
Shows the log-polar picture on the PC's 320 x 200 four-colour screen and
waits for a key.

)";
constexpr std::string_view usage_foot = "\nAn option wins over the environment entry beside it.\n";

// Words filled into lines that start at `column` (the first one after what
// it already holds) and end by the right edge.
void append_wrapped(std::vector<std::string>& lines, std::string_view words, std::size_t column)
{
    if (!lines.back().empty() && lines.back().size() + 1 > column) {
        lines.emplace_back();
    }
    lines.back().resize(std::max(lines.back().size(), column), ' ');
    bool line_has_words = false;
    std::size_t start = 0;
    while (start < words.size()) {
        const std::size_t end = std::min(words.find(' ', start), words.size());
        const std::string_view word = words.substr(start, end - start);
        if (line_has_words && lines.back().size() + 1 + word.size() > help_right_edge) {
            lines.emplace_back(column, ' ');
            line_has_words = false;
        }
        lines.back() += (line_has_words ? " " : "") + std::string { word };
        line_has_words = true;
        start = end + 1;
    }
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::string spelled(const Option& option)
{
    std::string text = "--" + std::string { option.name };
    if (!option.value_name.empty()) {
        text += "=" + std::string { option.value_name };
    }
    return text;
}

std::string help_text(const Option& option)
{
    std::string text { option.help };
    if (const std::size_t place = text.find("{}"); place != std::string::npos) {
        text.replace(place, 2, option.filled_in());
    }
    return text;
}

std::string entry_tag(const Option& option)
{
    if (option.entry == nullptr) {
        return {};
    }
    const std::string on = option.entry_on.empty() ? "" : "=" + std::string { option.entry_on };
    return "[" + std::string { option.entry } + on + "]";
}

// The option's words filled into the text column, with its entry's name at
// the right of the last line, or under it if it does not fit there.
std::string help_lines(const Option& option)
{
    std::vector<std::string> lines { "  " + spelled(option) };
    append_wrapped(lines, help_text(option), help_text_column);
    if (const std::string tag = entry_tag(option); !tag.empty()) {
        if (lines.back().size() + 1 + tag.size() > help_right_edge + 1) {
            lines.emplace_back();
        }
        const std::size_t tag_column = help_right_edge - std::min(tag.size(), help_right_edge);
        lines.back().append(tag_column > lines.back().size() ? tag_column - lines.back().size() : 1, ' ');
        lines.back() += tag;
    }
    return joined(lines);
}

// The window's chords, from their one list: "In the window, Alt+Enter
// toggles full screen; PrtSc or Alt+Backspace saves ...".
std::string window_keys()
{
    std::string words = "In the window,";
    for (const platform::WindowCommandText& command : platform::window_command_texts) {
        words += (command.command == platform::window_command_texts.front().command ? " " : "; ")
            + platform::chords_of(command.command, " or ") + " " + std::string { command.does };
    }
    words += "; the program never sees them.";
    std::vector<std::string> lines { "" };
    append_wrapped(lines, words, 0);
    return joined(lines);
}

std::string usage()
{
    std::string text { usage_head };
    for (const Option& option : command_line_options()) {
        text += help_lines(option);
    }
    return text + "\n" + window_keys() + std::string { usage_foot };
}

CommandLine refusal(std::string_view why)
{
    return { std::nullopt,
        CommandLineExit {
            platform::message_line(why) + "Try 'vordel --help' for more information.\n", true, 2 } };
}

CommandLine shown(Shows what)
{
    const std::string text
        = what == Shows::help ? usage() : "vordel " + std::string { program_version } + "\n";
    return { std::nullopt, CommandLineExit { text, false, 0 } };
}

// The settings the entries give for the options not given: an entry is
// never refused, and one whose value is none of its choices is said and
// leaves the choice automatic.
void take_entries(RunSettings& settings, const std::vector<bool>& given, const Environment& environment)
{
    const std::span<const Option> options = command_line_options();
    for (std::size_t row = 0; row < options.size(); ++row) {
        const Option& option = options[row];
        if (given[row] || option.entry == nullptr) {
            continue;
        }
        const std::string_view value = environment(option.entry).value_or("");
        if (value.empty() || (!option.entry_on.empty() && value != option.entry_on)) {
            continue;
        }
        const std::string asked = std::string { option.entry } + "=" + std::string { value };
        if (const auto complaint = option.set(settings, value, asked)) {
            settings.notes.push_back(asked + " " + *complaint + "; " + std::string { option.otherwise });
        }
    }
}

} // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments, const Environment& environment)
{
    const std::span<const Option> options = command_line_options();
    RunSettings settings;
    std::vector<bool> given(options.size(), false);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with("--") || argument == "--") {
            return refusal("unexpected argument '" + std::string { argument } + "'");
        }
        const std::string_view typed = argument.substr(2);
        const std::size_t equals = typed.find('=');
        const std::string_view name = typed.substr(0, equals);
        const auto option = std::ranges::find(options, name, &Option::name);
        if (option == options.end()) {
            return refusal("unknown option '--" + std::string { name } + "'");
        }
        const bool takes_value = !option->value_name.empty();
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) {
            value = typed.substr(equals + 1);
        }
        if (!takes_value && value) {
            return refusal("option '--" + std::string { name } + "' takes no value");
        }
        if (takes_value && !value && i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        if (takes_value && (!value || value->empty())) {
            return refusal("option '--" + std::string { name } + "' needs a value");
        }
        if (option->shows != Shows::nothing) {
            return shown(option->shows);
        }
        const std::string asked = "--" + std::string { name } + "=" + std::string { value.value_or("") };
        if (const auto complaint = option->set(settings, value.value_or(""), asked)) {
            return refusal(asked + " " + *complaint);
        }
        given[static_cast<std::size_t>(option - options.begin())] = true;
    }
    take_entries(settings, given, environment);
    return { settings, std::nullopt };
}

std::optional<std::string_view> process_environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string_view> { value };
}

} // namespace vordel::app
