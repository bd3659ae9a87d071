/*
 * Turns the arguments and the environment into either the run's settings or a text and status to
 * end with; exactly one of the two is set in the result. Arguments are read left to right against
 * the option table, and the first refusal or request to show something ends the reading. The
 * environment is consulted only after the last argument, for the rows no argument used.
 */
#include "app/command_line.h"

#include "app/help_text.h"
#include "app/option_table.h"
#include "app/pace_list.h"
#include "platform/message.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vordel::app {

namespace {

CommandLine refusal(std::string_view why)
{
    return { std::nullopt,
        CommandLineExit {
            platform::message_line(why) + "Try 'vordel --help' for more information.\n", true, 2 } };
}

CommandLine shown(Shows what)
{
    const std::string text = what == Shows::help ? help_text(command_line_options())
                                                 : "vordel " + std::string { program_version } + "\n";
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
        // The flags are matched to the options by row number, so both must come from the same
        // table in the same order.
        if (given[row] || option.entry == nullptr) {
            continue;
        }
        const std::string_view value = environment(option.entry).value_or("");
        // An unset entry and an empty one count alike. An entry with an entry_on counts only when
        // its value is exactly that; another value is passed over without a note.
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
        // Without an equals sign the position is npos, and substr then takes the whole text. The
        // split is at the first one: "--pace=a=b" gives the name "pace" and the value "a=b".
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
        // The next argument is taken whatever it looks like, even if it starts with "--", and the
        // increment keeps the loop from reading it again. "--pace=" has a value, though empty, so
        // it takes nothing and is refused below.
        if (takes_value && !value && i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        if (takes_value && (!value || value->empty())) {
            return refusal("option '--" + std::string { name } + "' needs a value");
        }
        // Arguments after this one are never looked at, but a mistake before it has already been
        // refused.
        if (option->shows != Shows::nothing) {
            return shown(option->shows);
        }
        const std::string asked = "--" + std::string { name } + "=" + std::string { value.value_or("") };
        if (const auto complaint = option->set(settings, value.value_or(""), asked)) {
            return refusal(asked + " " + *complaint);
        }
        given[static_cast<std::size_t>(option - options.begin())] = true;
        if (settings.pace_list) {
            return { std::nullopt, CommandLineExit { pace_list(), false, 0 } };
        }
    }
    // Must follow the loop: only now is it known which options were given.
    take_entries(settings, given, environment);
    return { settings, std::nullopt };
}

std::optional<std::string_view> process_environment(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to nothing gives an empty view, not none. The view points into the
    // environment's own storage, so it holds only while that variable is left unchanged.
    return value == nullptr ? std::nullopt : std::optional<std::string_view> { value };
}

} // namespace vordel::app
