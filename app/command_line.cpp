#include "app/command_line.h"

#include "platform/terminal/picture_form.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vordel::app {

namespace {

constexpr std::array<std::string_view, 4> display_names { "window", "terminal", "mono", "none" };

constexpr std::string_view usage = R"(Usage: vordel [OPTION]...
Shows the log-polar picture on the PC's 320 x 200 four-colour screen and
waits for a key.

  --display=HOST        where to show the screen: window, terminal, mono
                        (a monochrome text display) or none; the best
                        available when not given          [VORDEL_DISPLAY]
  --picture=FORM        how the terminal draws the picture: kitty, sixel,
                        iterm, symbols, braille or auto (the best it is
                        found to show, when not given)    [VORDEL_PICTURE]
  --snapshot=FILE.png   write the screen as it looks at the end of the run
                                                          [VORDEL_SNAPSHOT]
  --snapshot-folder=DIR where the window's snapshots (PrtSc, Ctrl+Alt+S) go;
                        the working folder when not given
                                                   [VORDEL_SNAPSHOT_FOLDER]
  --full-screen         start the window in full screen [VORDEL_FULL_SCREEN=1]
  --keys-from-window    take keys from the window whatever standard input
                        is, as a desktop launcher wants [VORDEL_KEYS=window]
  --detect              say what the terminal answered, what its terminfo
                        and the environment promise, and the picture form
                        chosen and why, then end
  --help                show this help and end
  --version             show the version and end

An option wins over the environment entry beside it.
)";

enum class Setting : std::uint8_t {
    display = 0,
    snapshot = 1,
    snapshot_folder = 2,
    full_screen = 3,
    keys_from_window = 4,
    help = 5,
    version = 6,
    picture = 7,
    detect = 8,
};

// How an option takes its value.
enum class Takes : std::uint8_t { nothing = 0, value = 1 };

struct Option {
    std::string_view name;
    Setting setting { Setting::help };
    Takes takes { Takes::nothing };
};

constexpr std::array options {
    Option { "display", Setting::display, Takes::value },
    Option { "picture", Setting::picture, Takes::value },
    Option { "snapshot", Setting::snapshot, Takes::value },
    Option { "snapshot-folder", Setting::snapshot_folder, Takes::value },
    Option { "full-screen", Setting::full_screen, Takes::nothing },
    Option { "keys-from-window", Setting::keys_from_window, Takes::nothing },
    Option { "detect", Setting::detect, Takes::nothing },
    Option { "help", Setting::help, Takes::nothing },
    Option { "version", Setting::version, Takes::nothing },
};

CommandLine refusal(std::string_view why)
{
    return { std::nullopt,
        CommandLineExit {
            "vordel: " + std::string { why } + "\nTry 'vordel --help' for more information.\n", true, 2 } };
}

// The settings the environment entries give: the entries keep the meaning
// they have always had, an unknown display or picture included (said by
// the host's choice, which then chooses for itself).
RunSettings from_environment(const Environment& environment)
{
    RunSettings settings;
    settings.display = std::string { environment("VORDEL_DISPLAY").value_or("") };
    settings.picture = std::string { environment("VORDEL_PICTURE").value_or("") };
    settings.snapshot_path = std::string { environment("VORDEL_SNAPSHOT").value_or("") };
    settings.snapshot_folder = std::string { environment("VORDEL_SNAPSHOT_FOLDER").value_or("") };
    settings.full_screen = environment("VORDEL_FULL_SCREEN").value_or("") == "1";
    settings.keys_from_window = environment("VORDEL_KEYS").value_or("") == "window";
    return settings;
}

} // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments, const Environment& environment)
{
    RunSettings settings = from_environment(environment);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with("--") || argument == "--") {
            return refusal("unexpected argument '" + std::string { argument } + "'");
        }
        const std::string_view spelled = argument.substr(2);
        const std::size_t equals = spelled.find('=');
        const std::string_view name = spelled.substr(0, equals);
        const auto* option = std::ranges::find(options, name, &Option::name);
        if (option == options.end()) {
            return refusal("unknown option '--" + std::string { name } + "'");
        }
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) {
            value = spelled.substr(equals + 1);
        }
        if (option->takes == Takes::nothing && value) {
            return refusal("option '--" + std::string { name } + "' takes no value");
        }
        if (option->takes == Takes::value && !value) {
            if (i + 1 == arguments.size()) {
                return refusal("option '--" + std::string { name } + "' needs a value");
            }
            value = arguments[++i];
        }
        if (option->takes == Takes::value && value->empty()) {
            return refusal("option '--" + std::string { name } + "' needs a value");
        }
        switch (option->setting) {
        case Setting::help:
            return { std::nullopt, CommandLineExit { std::string { usage }, false, 0 } };
        case Setting::version:
            return { std::nullopt,
                CommandLineExit { "vordel " + std::string { program_version } + "\n", false, 0 } };
        case Setting::display:
            if (std::ranges::find(display_names, *value) == display_names.end()) {
                return refusal(
                    "--display=" + std::string { *value } + " is none of window, terminal, mono, none");
            }
            settings.display = *value;
            settings.display_named_by = "--display";
            break;
        case Setting::picture:
            if (!platform::picture_form_named(*value)) {
                return refusal("--picture=" + std::string { *value }
                    + " is none of kitty, sixel, iterm, symbols, braille, auto");
            }
            settings.picture = *value;
            settings.picture_named_by = "--picture";
            break;
        case Setting::snapshot:
            settings.snapshot_path = *value;
            break;
        case Setting::snapshot_folder:
            settings.snapshot_folder = *value;
            break;
        case Setting::full_screen:
            settings.full_screen = true;
            break;
        case Setting::keys_from_window:
            settings.keys_from_window = true;
            break;
        case Setting::detect:
            settings.detect = true;
            break;
        }
    }
    return { settings, std::nullopt };
}

std::optional<std::string_view> process_environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string_view> { value };
}

} // namespace vordel::app
