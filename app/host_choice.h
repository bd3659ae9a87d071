#pragma once

#include "platform/host.h"
#include "platform/window/window_options.h"

#include <memory>
#include <string_view>

namespace vordel::app {

// The display asked for, and how the user named it (for what is said).
struct DisplayRequest {
    std::string_view wanted; // window, terminal, mono, none; empty: the best available
    std::string_view named_by { "VORDEL_DISPLAY" }; // or --display
    std::string_view picture; // the terminal's picture form; empty: automatic
    std::string_view picture_named_by { "VORDEL_PICTURE" }; // or --picture
};

// The host of the display asked for; the best one available when none is
// (a window, else the terminal, else none) or when the one asked for cannot
// be had. A terminal draws the picture in the form asked for; an unknown
// one is said and the form chosen automatically.
std::unique_ptr<platform::Host> choose_host(DisplayRequest request, const platform::WindowOptions& window);

// What the terminal the picture would be drawn on was found to be and to
// answer, and the form it would be drawn in and why, said on standard
// output; or that there is no terminal. The status to end with: 0.
int say_terminal_detection(DisplayRequest request);

} // namespace vordel::app
