#include "app/host_choice.h"

#include "platform/code_page_437.h"
#include "platform/headless/headless_host.h"
#include "platform/terminal/picture_form.h"
#include "platform/terminal/terminal_module.h"
#include "platform/window/window_module.h"

#include <algorithm>
#include <array>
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
using platform::TerminalHostLoad;
using platform::TerminalKind;
using platform::TerminalLoadResult;

namespace {

constexpr std::array<std::string_view, 4> display_names { "window", "terminal", "mono", "none" };

void say(const std::string& line)
{
    std::fprintf(stderr, "vordel: %s\n", line.c_str());
}

// The terminal's picture form asked for. The option's value is checked
// with the command line; an entry's unknown value is said here, before
// anything is drawn.
PictureForm picture_form(DisplayRequest request)
{
    if (request.picture.empty()) {
        return PictureForm::automatic;
    }
    if (const auto form = platform::picture_form_named(request.picture)) {
        return *form;
    }
    say(std::string { request.picture_named_by } + "=" + platform::teletype_shown(request.picture)
        + " is none of " + platform::picture_form_list() + "; choosing the picture automatically");
    return PictureForm::automatic;
}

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
std::unique_ptr<Host> terminal_as_asked(TerminalKind kind, PictureForm form, const std::string& asked)
{
    TerminalHostLoad terminal = load_terminal_host(kind, form);
    if (terminal.host) {
        return std::move(terminal.host);
    }
    say(asked + ": " + why_no_terminal(terminal) + "; running without a display");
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

} // namespace

std::unique_ptr<Host> choose_host(DisplayRequest request, const platform::WindowOptions& window_options)
{
    const std::string_view wanted = request.wanted;
    // The value is shown as the PC shows text: standard error may be the
    // terminal, and the value must not drive it.
    const std::string asked = std::string { request.named_by } + "=" + platform::teletype_shown(wanted);
    const PictureForm form = picture_form(request);
    if (wanted == "none") {
        return std::make_unique<HeadlessHost>();
    }
    if (wanted == "window") {
        platform::WindowHostLoad window = load_window_host(window_options);
        if (window.host) {
            return std::move(window.host);
        }
        say(asked + ": no window: " + window.why_not + "; choosing the display automatically");
        return terminal_if_any(form);
    }
    if (wanted == "terminal") {
        return terminal_as_asked(TerminalKind::colour, form, asked);
    }
    if (wanted == "mono") {
        return terminal_as_asked(TerminalKind::mono, form, asked);
    }
    if (!wanted.empty() && std::ranges::find(display_names, wanted) == display_names.end()) {
        say(asked + " is none of window, terminal, mono, none; choosing the display automatically");
    }
    // The automatic choice: a window, else the terminal, else none. Only a
    // damaged window module and a server that kept the user waiting are
    // worth a word; the rest is the choice's ordinary course.
    platform::WindowHostLoad window = load_window_host(window_options);
    if (window.host) {
        return std::move(window.host);
    }
    if (window.lack == NoWindow::damaged_module || window.lack == NoWindow::silent_server) {
        say("no window: " + window.why_not);
    }
    return terminal_if_any(form);
}

int say_terminal_detection(DisplayRequest request)
{
    const platform::TerminalDetection detection = platform::detect_terminal(picture_form(request));
    const std::string text
        = detection.report.empty() ? "no terminal: " + detection.why_not + "\n" : detection.report;
    std::fputs(text.c_str(), stdout);
    return 0;
}

} // namespace vordel::app
