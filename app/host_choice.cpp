#include "app/host_choice.h"

#include "platform/headless/headless_host.h"
#include "platform/terminal/terminal_host.h"
#include "platform/window/window_module.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vordel::app {

using platform::DisplayInfo;
using platform::HeadlessHost;
using platform::Host;
using platform::load_window_host;
using platform::monochrome_display;
using platform::TerminalHost;

namespace {

constexpr std::array<std::string_view, 4> display_names { "window", "terminal", "mono", "none" };

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view {} : std::string_view { value };
}

void say(const std::string& line)
{
    std::fprintf(stderr, "vordel: %s\n", line.c_str());
}

// Without a terminal the display still is what was asked for, kept in memory.
std::unique_ptr<Host> terminal_or_none(TerminalHost::Kind kind, std::string_view wanted)
{
    if (auto terminal = TerminalHost::open(kind)) {
        return terminal;
    }
    say("VORDEL_DISPLAY=" + std::string { wanted }
        + ": no terminal to show the screen on; running without a display");
    return std::make_unique<HeadlessHost>(
        kind == TerminalHost::Kind::mono ? monochrome_display() : DisplayInfo {});
}

} // namespace

std::unique_ptr<Host> choose_host()
{
    const std::string_view wanted = environment("VORDEL_DISPLAY");
    if (wanted == "none") {
        return std::make_unique<HeadlessHost>();
    }
    if (wanted == "window") {
        if (auto window = load_window_host(true)) {
            return window;
        }
        return std::make_unique<HeadlessHost>();
    }
    if (wanted == "terminal") {
        return terminal_or_none(TerminalHost::Kind::colour, wanted);
    }
    if (wanted == "mono") {
        return terminal_or_none(TerminalHost::Kind::mono, wanted);
    }
    if (!wanted.empty() && std::ranges::find(display_names, wanted) == display_names.end()) {
        say("VORDEL_DISPLAY=" + std::string { wanted }
            + " is none of window, terminal, mono, none; choosing the display automatically");
    }
    // The automatic choice: a window, else the terminal, else none.
    if (auto window = load_window_host(false)) {
        return window;
    }
    if (auto terminal = TerminalHost::open(TerminalHost::Kind::colour)) {
        return terminal;
    }
    return std::make_unique<HeadlessHost>();
}

} // namespace vordel::app
