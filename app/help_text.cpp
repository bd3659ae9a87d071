#include "app/help_text.h"

#include "platform/window_chords.h"

#include <algorithm>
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
        if (line_has_words) {
            lines.back() += ' ';
        }
        lines.back() += word;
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
    std::string text = "--";
    text += option.name;
    if (!option.value_name.empty()) {
        text += '=';
        text += option.value_name;
    }
    return text;
}

std::string option_words(const Option& option)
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
    std::string tag = "[";
    tag += option.entry;
    if (!option.entry_on.empty()) {
        tag += '=';
        tag += option.entry_on;
    }
    tag += ']';
    return tag;
}

// The option's words filled into the text column, with its entry's name at
// the right of the last line, or under it if it does not fit there.
std::string help_lines(const Option& option)
{
    std::vector<std::string> lines { std::string(2, ' ') + spelled(option) };
    append_wrapped(lines, option_words(option), help_text_column);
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
    std::string_view between = " ";
    for (const platform::WindowCommandText& command : platform::window_command_texts) {
        words += std::string { between } + platform::chords_of(command.command, " or ") + " "
            + std::string { command.does };
        between = "; ";
    }
    words += "; the program never sees them.";
    std::vector<std::string> lines { "" };
    append_wrapped(lines, words, 0);
    return joined(lines);
}

} // namespace

std::string help_text(std::span<const Option> options)
{
    std::string text { usage_head };
    for (const Option& option : options) {
        text += help_lines(option);
    }
    return text + "\n" + window_keys() + std::string { usage_foot };
}

} // namespace vordel::app
