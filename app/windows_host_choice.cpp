// The host on Windows: the desktop window, or no display, or the
// monochrome display kept in memory; the terminal host is not built for
// Windows.
#include "app/host_choice.h"
#include "platform/message.h"
#include "platform/windows/headless_host.h"
#include "platform/windows/window_host.h"

#include <cstdio>
#include <string>

namespace vordel::app {

using platform::Host;
using platform::say;
using platform::Win32WindowHost;
using platform::WindowsHeadlessHost;

std::unique_ptr<Host> choose_host(DisplayRequest request, const platform::WindowOptions& window)
{
    const std::string asked { request.asked };
    switch (request.wanted) {
    case DisplayChoice::none:
        return std::make_unique<WindowsHeadlessHost>();
    case DisplayChoice::mono:
        return std::make_unique<WindowsHeadlessHost>(platform::monochrome_display());
    case DisplayChoice::terminal:
        say(asked + ": the terminal display is not available on Windows; choosing the display automatically");
        break;
    case DisplayChoice::window:
    case DisplayChoice::automatic:
        break;
    }
    if (auto host = Win32WindowHost::create(window)) {
        return host;
    }
    // Only a window asked for by name is missed enough to be said.
    if (request.wanted == DisplayChoice::window) {
        say(asked + ": no window: the desktop gives none; running without a display");
    }
    return std::make_unique<WindowsHeadlessHost>();
}

// No terminal is drawn on here, so none is looked into.
int say_terminal_detection(const DisplayRequest& /*request*/)
{
    std::fputs("no terminal: the terminal display is not available on Windows\n", stdout);
    return 0;
}

} // namespace vordel::app
