/*
 * Holds the constant table of command-line options and the setters its rows point at. A setter
 * takes the value and the text the user gave; it either writes the settings and returns nothing,
 * or leaves them untouched and returns a phrase saying what is wrong. Rows that only show
 * something have no setter and carry a Shows value instead. Refusals and help texts take their
 * choices from the same name tables, so the two list the same names.
 */
#include "app/option_table.h"

#include "app/choice_names.h"
#include "app/pace_value.h"
#include "platform/window_chords.h"

#include <array>

namespace vordel::app {

namespace {

using platform::picture_form_names;

std::optional<std::string> set_display(RunSettings& settings, std::string_view value, std::string_view asked)
{
    // A null row means no name matched; the refusal then lists the very table that was searched,
    // so a row added there needs no change here.
    const DisplayChoiceName* named = row_named(display_choice_names, value);
    if (named == nullptr) {
        return "is none of " + listed_names(display_choice_names, ", ");
    }
    settings.display = named->choice;
    settings.display_asked = asked;
    return std::nullopt;
}

std::optional<std::string> set_picture(RunSettings& settings, std::string_view value, std::string_view)
{
    const platform::PictureFormName* named = row_named(picture_form_names, value);
    if (named == nullptr) {
        return "is none of " + listed_names(picture_form_names, ", ");
    }
    settings.picture = named->form;
    return std::nullopt;
}

// MACHINE, or MACHINE:N for N times its speed; "list" on the command line.
std::optional<std::string> set_pace(RunSettings& settings, std::string_view value, std::string_view asked)
{
    // "--pace=list" stops here with only the flag set, and the pace stays as it was.
    // "VORDEL_PACE=list" does not start with "--", so it goes on to be looked up as a machine's
    // name.
    if (value == "list" && asked.starts_with("--")) {
        settings.pace_list = true;
        return std::nullopt;
    }
    const auto pace = pace_named(value);
    if (!pace) {
        return pace_refusal();
    }
    // Machine and speed are written together: "X:4" for a known machine X stores speed 4, and a
    // bare "X" puts the speed back to 1. "X:", "X:0" and "X:1000001" never get this far.
    settings.pace = pace->machine;
    settings.pace_speed = pace->speed;
    settings.pace_asked = asked;
    return std::nullopt;
}

// An option whose value is a setting's text as it was given.
template <std::string RunSettings::*setting>
std::optional<std::string> set_text(RunSettings& settings, std::string_view value, std::string_view)
{
    // The setting is a template argument, not a parameter, so each instance is a plain function
    // that fits the table's function pointer.
    settings.*setting = value;
    return std::nullopt;
}

// A switch: given, it turns its setting on.
template <bool RunSettings::*setting>
std::optional<std::string> set_on(RunSettings& settings, std::string_view, std::string_view)
{
    // The value is not looked at, so an entry's value has to be compared with the row's entry_on
    // before this is called.
    settings.*setting = true;
    return std::nullopt;
}

// The filled_in lambdas capture nothing and so become plain function pointers; the table can be
// constant while the lists are built only when called for.
constexpr std::array options {
    Option {
        .name = "display",
        .value_name = "HOST",
        .entry = "VORDEL_DISPLAY",
        .help = "where to show the screen: {} (mono: a monochrome text display); the best available when "
                "not given",
        .filled_in = [] { return listed_names(display_choice_names, " or "); },
        .set = set_display,
        .otherwise = "choosing the display automatically",
    },
    Option {
        .name = "picture",
        .value_name = "FORM",
        .entry = "VORDEL_PICTURE",
        .help = "how the terminal draws the picture: {} (the best it is found to show, when not given)",
        .filled_in = [] { return listed_names(picture_form_names, " or "); },
        .set = set_picture,
        .otherwise = "choosing the picture automatically",
    },
    Option {
        .name = "pace",
        .value_name = "MACHINE",
        .entry = "VORDEL_PACE",
        .help = "draw the picture as fast as that PC did: {}; MACHINE:N draws N times as fast, list "
                "names the machines",
        .filled_in = [] { return listed_names(runtime::pace::machines, " or "); },
        .set = set_pace,
        .otherwise = "drawing as fast as the host allows",
    },
    Option {
        .name = "snapshot",
        .value_name = "FILE.png",
        .entry = "VORDEL_SNAPSHOT",
        .help = "write the screen as it looks at the end of the run",
        .set = set_text<&RunSettings::snapshot_path>,
    },
    Option {
        .name = "snapshot-folder",
        .value_name = "DIR",
        .entry = "VORDEL_SNAPSHOT_FOLDER",
        .help = "where the window's snapshots ({}) go; the working folder when not given",
        .filled_in = [] { return platform::chords_of(platform::WindowCommand::save_snapshot, ", "); },
        .set = set_text<&RunSettings::snapshot_folder>,
    },
    Option {
        .name = "full-screen",
        .entry = "VORDEL_FULL_SCREEN",
        .entry_on = "1",
        .help = "start the window in full screen",
        .set = set_on<&RunSettings::full_screen>,
    },
    Option {
        .name = "keys-from-window",
        .entry = "VORDEL_KEYS",
        .entry_on = "window",
        .help = "take keys from the window whatever standard input is, as a desktop launcher wants; "
                "the window is then the console and shows the text even when standard output is redirected",
        .set = set_on<&RunSettings::keys_from_window>,
    },
    Option {
        .name = "detect",
        .help = "say what the terminal answered, what its terminfo and the environment promise, and the "
                "picture form chosen and why, then end",
        .set = set_on<&RunSettings::detect>,
    },
    Option { .name = "help", .help = "show this help and end", .shows = Shows::help },
    Option { .name = "version", .help = "show the version and end", .shows = Shows::version },
};

} // namespace

std::span<const Option> command_line_options()
{
    // The span views an array that lives for the whole run, so callers may keep it.
    return options;
}

} // namespace vordel::app
