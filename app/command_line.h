#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vordel::app {

// What the user asked of this run, from the command line and the
// environment entries beside each option. An option wins over its entry.
struct RunSettings {
    std::string display; // window, terminal, mono, none; empty: the best available
    std::string display_named_by { "VORDEL_DISPLAY" }; // or --display, for what is said
    std::string picture; // the terminal's picture form (see picture_form.h); empty: automatic
    std::string picture_named_by { "VORDEL_PICTURE" }; // or --picture, for what is said
    std::string snapshot_path; // the screen at the end, as a PNG; empty: none
    std::string snapshot_folder; // where PrtSc saves go; empty: the working folder
    bool full_screen { false }; // the window starts in full screen
    bool keys_from_window { false }; // the window's keys, whatever standard input is
    bool detect { false }; // say what the terminal was found to be, and end
};

// The run's settings, or what to say instead and the status to end with:
// --help and --version on standard output with status 0; a bad option, a
// bad value or a stray argument on standard error with status 2.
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
