// The host on Windows: no display, or the monochrome display kept in
// memory; the terminal host is not built for Windows.
#include "app/host_choice.h"
#include "platform/code_page_437.h"
#include "platform/windows/headless_host.h"

#include <cstdio>
#include <string>

namespace vordel::app {

using platform::Host;
using platform::WindowsHeadlessHost;

namespace {

void say(const std::string& line)
{
    std::fprintf(stderr, "vordel: %s\n", line.c_str());
}

} // namespace

std::unique_ptr<Host> choose_host(DisplayRequest request, const platform::WindowOptions& /*window*/)
{
    const std::string_view wanted = request.wanted;
    const std::string asked = std::string { request.named_by } + "=" + platform::teletype_shown(wanted);
    if (wanted == "mono") {
        return std::make_unique<WindowsHeadlessHost>(platform::monochrome_display());
    }
    if (wanted == "terminal") {
        say(asked + ": the terminal display is not available on Windows; choosing the display automatically");
    } else if (wanted == "window") {
        say(asked + ": no window on Windows yet; choosing the display automatically");
    } else if (!wanted.empty() && wanted != "none") {
        say(asked + " is none of window, terminal, mono, none; choosing the display automatically");
    }
    return std::make_unique<WindowsHeadlessHost>();
}

} // namespace vordel::app
