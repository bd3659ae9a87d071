#include "platform/window/window_exits.h"

#include "platform/message.h"
#include "platform/posix/terminal_guard.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string_view>

namespace vordel::platform::window_exits {

namespace {

// The X library SDL speaks through; it is never loaded for this alone.
constexpr const char* x_library_file = "libX11.so.6";

void give_back_at_exit()
{
    terminal_guard::give_back();
}

[[noreturn]] void end_with(std::string_view line)
{
    terminal_guard::give_back();
    say(line);
    std::exit(lost_display_status);
}

// Neither handler returns: the X library would end the process itself, and
// the connection is of no more use.
int lost_connection(Display* /*display*/)
{
    end_with("the window is lost: the connection to its display server broke");
}

int refused_request(Display* /*display*/, XErrorEvent* error)
{
    char line[96];
    std::snprintf(line, sizeof line,
        "the window is lost: its display server refused a request (X error %d, request %d)",
        error->error_code, error->request_code);
    end_with(line);
}

} // namespace

void give_terminal_back_at_exit()
{
    static const bool registered = std::atexit(give_back_at_exit) == 0;
    static_cast<void>(registered);
}

void end_on_lost_x_server()
{
    // Found where SDL loaded it, whether SDL links it or loads it itself.
    void* x_library = ::dlopen(x_library_file, RTLD_LAZY | RTLD_NOLOAD);
    if (x_library == nullptr) {
        return;
    }
    using SetIoErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    if (const auto set_io = reinterpret_cast<SetIoErrorHandler>(::dlsym(x_library, "XSetIOErrorHandler"))) {
        set_io(lost_connection);
    }
    // SDL's own handler, which this one replaces, would only put back
    // display modes the program never changes before the same end.
    if (const auto set = reinterpret_cast<SetErrorHandler>(::dlsym(x_library, "XSetErrorHandler"))) {
        set(refused_request);
    }
    // The library stays loaded by SDL; only this reference goes.
    ::dlclose(x_library);
}

} // namespace vordel::platform::window_exits
