#pragma once

#include <string>

namespace vordel::platform {

// What the user asked of the window.
struct WindowOptions {
    bool full_screen { false }; // from the start
    // Keys come from the window whatever standard input is, as for a program
    // started from a desktop launcher, whose standard input is nothing.
    bool keys_from_window { false };
    std::string snapshot_folder; // where PrtSc saves go; empty: the working folder
};

// The request the executable hands the window module: the options in, and
// out why there is no window where that is worth saying.
struct WindowRequest {
    WindowOptions options;
    bool server_silent { false }; // a named display server did not answer in time
};

} // namespace vordel::platform
