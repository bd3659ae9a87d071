#pragma once

#include "app/display_choice.h"
#include "platform/terminal/picture_form.h"
#include "runtime/pace/machines.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vordel::app {

// What the user asked of this run, from the command line and the
// environment entries beside each option. An option wins over its entry.
struct RunSettings {
    DisplayChoice display { DisplayChoice::automatic };
    std::string display_asked; // how it was asked for ("--display=window"), for what is said
    platform::PictureForm picture { platform::PictureForm::automatic }; // the terminal's picture form
    std::string snapshot_path; // the screen at the end, as a PNG; empty: none
    std::string snapshot_folder; // where PrtSc saves go; empty: the working folder
    bool full_screen { false }; // the window starts in full screen
    bool keys_from_window { false }; // the window's keys, whatever standard input is
    bool detect { false }; // say what the terminal was found to be, and end
    // The PC whose pace the drawing keeps, at a whole multiple of its speed.
    runtime::pace::Machine pace { runtime::pace::Machine::none };
    std::uint32_t pace_speed { 1 };
    std::string pace_asked; // how it was asked for ("--pace=8088"), for what is said
    bool pace_list { false }; // --pace=list: name the machines and end
    // Said before the run: an entry's value that is none of its choices,
    // which leaves the choice automatic, as the entries always have.
    std::vector<std::string> notes;
};

// The run's settings, or what to say instead and the status to end with:
// --help and --version on standard output with status 0; a bad option, a
// bad value or a stray argument on standard error with status 2, as a
// message (platform/message.h), since it shows what was typed.
struct CommandLineExit {
    std::string text;
    bool to_standard_error { false };
    int status { 0 };
};

struct CommandLine {
    std::optional<RunSettings> settings;
    std::optional<CommandLineExit> exit;
};

// A lookup of the environment: an entry's value, or none.
using Environment = std::function<std::optional<std::string_view>(const char* name)>;

// The arguments after the program's name.
CommandLine parse_command_line(std::span<const std::string_view> arguments, const Environment& environment);

// The process's own environment.
std::optional<std::string_view> process_environment(const char* name);

inline constexpr std::string_view program_version = "1.0.0";

} // namespace vordel::app
