#pragma once

#include "app/display_choice.h"
#include "platform/host.h"
#include "platform/terminal/picture_form.h"
#include "platform/window/window_options.h"

#include <memory>
#include <string_view>

namespace vordel::app {

// The display asked for, and how the user asked for it (for what is said).
struct DisplayRequest {
    DisplayChoice wanted { DisplayChoice::automatic };
    std::string_view asked; // "--display=window", "VORDEL_DISPLAY=window"
    platform::PictureForm picture { platform::PictureForm::automatic }; // the terminal's
};

// The host of the display asked for; the best one available when none is
// (a window, else the terminal, else none) or when the one asked for cannot
// be had. A terminal draws the picture in the form asked for.
std::unique_ptr<platform::Host> choose_host(DisplayRequest request, const platform::WindowOptions& window);

// What the terminal the picture would be drawn on was found to be and to
// answer, and the form it would be drawn in and why, said on standard
// output; or that there is no terminal. The status to end with: 0.
int say_terminal_detection(const DisplayRequest& request);

} // namespace vordel::app
