#include "app/host_choice.h"

#include "platform/headless/headless_host.h"
#include "platform/message.h"
#include "platform/terminal/terminal_module.h"
#include "platform/window/window_module.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace vordel::app {

using platform::DisplayInfo;
using platform::HeadlessHost;
using platform::Host;
using platform::load_terminal_host;
using platform::load_window_host;
using platform::monochrome_display;
using platform::NoWindow;
using platform::PictureForm;
using platform::say;
using platform::TerminalHostLoad;
using platform::TerminalKind;
using platform::TerminalLoadResult;

namespace {

// What is said of a terminal host not had.
std::string why_no_terminal(const TerminalHostLoad& terminal)
{
    if (terminal.result == TerminalLoadResult::module_fault) {
        return "no terminal: " + terminal.why_not;
    }
    return "no terminal to show the screen on";
}

// The terminal display asked for by name; without a terminal it still is
// what was asked for, kept in memory, and the user is told why.
std::unique_ptr<Host> terminal_as_asked(TerminalKind kind, const DisplayRequest& request)
{
    TerminalHostLoad terminal = load_terminal_host(kind, request.picture);
    if (terminal.host) {
        return std::move(terminal.host);
    }
    say(std::string { request.asked } + ": " + why_no_terminal(terminal) + "; running without a display");
    return std::make_unique<HeadlessHost>(kind == TerminalKind::mono ? monochrome_display() : DisplayInfo {});
}

// The automatic choice once no window is to be had: the terminal if there
// is one, else no display.
std::unique_ptr<Host> terminal_if_any(PictureForm form)
{
    TerminalHostLoad terminal = load_terminal_host(TerminalKind::colour, form);
    if (terminal.host) {
        return std::move(terminal.host);
    }
    // A module that cannot be loaded is said, as a damaged window module
    // is: the user at the terminal expects the picture there. No terminal
    // at all is the choice's ordinary course.
    if (terminal.result == TerminalLoadResult::module_fault) {
        say(why_no_terminal(terminal) + "; running without a display");
    }
    return std::make_unique<HeadlessHost>();
}

// The automatic choice: a window, else the terminal, else none. Only a
// damaged window module and a server that kept the user waiting are worth
// a word; the rest is the choice's ordinary course.
std::unique_ptr<Host> best_available(
    const DisplayRequest& request, const platform::WindowOptions& window_options)
{
    platform::WindowHostLoad window = load_window_host(window_options);
    if (window.host) {
        return std::move(window.host);
    }
    if (window.lack == NoWindow::damaged_module || window.lack == NoWindow::silent_server) {
        say("no window: " + window.why_not);
    }
    return terminal_if_any(request.picture);
}

std::unique_ptr<Host> window_else_best(
    const DisplayRequest& request, const platform::WindowOptions& window_options)
{
    platform::WindowHostLoad window = load_window_host(window_options);
    if (window.host) {
        return std::move(window.host);
    }
    say(std::string { request.asked } + ": no window: " + window.why_not
        + "; choosing the display automatically");
    return terminal_if_any(request.picture);
}

} // namespace

std::unique_ptr<Host> choose_host(DisplayRequest request, const platform::WindowOptions& window_options)
{
    switch (request.wanted) {
    case DisplayChoice::none:
        return std::make_unique<HeadlessHost>();
    case DisplayChoice::window:
        return window_else_best(request, window_options);
    case DisplayChoice::terminal:
        return terminal_as_asked(TerminalKind::colour, request);
    case DisplayChoice::mono:
        return terminal_as_asked(TerminalKind::mono, request);
    case DisplayChoice::automatic:
        break;
    }
    return best_available(request, window_options);
}

int say_terminal_detection(const DisplayRequest& request)
{
    const platform::TerminalDetection detection = platform::detect_terminal(request.picture);
    const std::string text
        = detection.report.empty() ? "no terminal: " + detection.why_not + "\n" : detection.report;
    std::fputs(text.c_str(), stdout);
    return 0;
}

} // namespace vordel::app
