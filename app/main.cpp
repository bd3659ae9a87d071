#include "app/command_line.h"
#include "app/host_choice.h"
#include "app/picture_program.h"
#include "app/pictures_folder.h"
#include "frame/startup.h"
#include "platform/host.h"
#include "platform/message.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using namespace vordel;
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const app::CommandLine command_line = app::parse_command_line(arguments, app::process_environment);
    if (command_line.exit) {
        // Nothing is drawn: the run never starts.
        if (command_line.exit->to_standard_error) {
            platform::write_message(command_line.exit->text);
        } else {
            std::fputs(command_line.exit->text.c_str(), stdout);
        }
        return command_line.exit->status;
    }
    const app::RunSettings& settings = *command_line.settings;
    // Started like a desktop program, its snapshots go where the user keeps
    // pictures; from a shell, to the working folder.
    const platform::WindowOptions window {
        .full_screen = settings.full_screen,
        .keys_from_window = settings.keys_from_window,
        .snapshot_folder = !settings.snapshot_folder.empty() ? settings.snapshot_folder
            : settings.keys_from_window                      ? app::pictures_folder()
                                                             : std::string {},
    };
    // The notes are said before anything is drawn.
    for (const std::string& note : settings.notes) {
        platform::say(note);
    }
    const app::DisplayRequest display_request { settings.display, settings.display_asked, settings.picture };
    if (settings.detect) {
        return app::say_terminal_detection(display_request);
    }
    const auto host = app::choose_host(display_request, window);
    platform::install_host(*host);
    // With no display, a snapshot is all there is to see: nobody watches
    // the drawing, so it comes at once.
    const bool nobody_watches = !settings.snapshot_path.empty()
        && dynamic_cast<const platform::NullDisplay*>(&host->roles().display) != nullptr;
    runtime::pace::Machine pace = settings.pace;
    if (nobody_watches && pace != runtime::pace::Machine::none) {
        platform::say(settings.pace_asked + " is ignored: with no display, nobody watches the drawing");
        pace = runtime::pace::Machine::none;
    }
    runtime::start_program(app::picture_module(),
        { .snapshot_path = settings.snapshot_path, .pace = pace, .pace_speed = settings.pace_speed });
}
