// The host on Windows: the desktop window, or no display, or the
// monochrome display kept in memory; the terminal host is not built for
// Windows.
#include "app/host_choice.h"
#include "platform/code_page_437.h"
#include "platform/windows/headless_host.h"
#include "platform/windows/window_host.h"

#include <cstdio>
#include <string>

namespace vordel::app {

using platform::Host;
using platform::Win32WindowHost;
using platform::WindowsHeadlessHost;

namespace {

void say(const std::string& line)
{
    std::fprintf(stderr, "vordel: %s\n", line.c_str());
}

} // namespace

std::unique_ptr<Host> choose_host(DisplayRequest request, const platform::WindowOptions& window)
{
    const std::string_view wanted = request.wanted;
    const std::string asked = std::string { request.named_by } + "=" + platform::teletype_shown(wanted);
    if (wanted == "none") {
        return std::make_unique<WindowsHeadlessHost>();
    }
    if (wanted == "mono") {
        return std::make_unique<WindowsHeadlessHost>(platform::monochrome_display());
    }
    if (wanted == "terminal") {
        say(asked + ": the terminal display is not available on Windows; choosing the display automatically");
    } else if (!wanted.empty() && wanted != "window") {
        say(asked + " is none of window, terminal, mono, none; choosing the display automatically");
    }
    if (auto host = Win32WindowHost::create(window)) {
        return host;
    }
    // Only a window asked for by name is missed enough to be said.
    if (wanted == "window") {
        say(asked + ": no window: the desktop gives none; running without a display");
    }
    return std::make_unique<WindowsHeadlessHost>();
}

} // namespace vordel::app
