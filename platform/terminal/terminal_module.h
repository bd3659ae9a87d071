#pragma once

#include "platform/host.h"
#include "platform/terminal/picture_form.h"
#include "platform/terminal/terminal_kind.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vordel::platform {

// The terminal host lives in a module of its own (platform/posix/host_module.h),
// loaded only when there is a terminal to draw on: a run without one maps
// none of chafa, GLib and tinfo.
inline constexpr const char* terminal_module_file = "vordel-terminal.so";
inline constexpr const char* terminal_module_entry = "vordel_create_terminal_host";
inline constexpr const char* terminal_detection_entry = "vordel_detect_terminal";

// What the executable hands the terminal module: the terminal to draw on,
// found and opened here, and how to draw.
struct TerminalRequest {
    int fd { -1 };
    bool own_fd { false }; // opened for the host, which closes it
    TerminalKind kind { TerminalKind::colour };
    PictureForm form { PictureForm::automatic };
};

// Whether a terminal host was had, and why not.
enum class TerminalLoadResult : std::uint8_t {
    loaded = 0,
    no_terminal = 1, // none is reachable, so the module is not even loaded
    module_fault = 2, // the module is missing, damaged or refused by the dynamic loader
};

struct TerminalHostLoad {
    std::unique_ptr<Host> host; // empty: no terminal
    TerminalLoadResult result { TerminalLoadResult::loaded };
    std::string why_not; // a phrase, empty when there is a host
};

// The terminal host, or why there is none; the caller decides what to say.
// The picture goes to standard output's terminal, else to the controlling
// one, so that a redirected standard output still leaves the screen in
// view; the module is loaded only when one of them is there.
[[nodiscard]] TerminalHostLoad load_terminal_host(TerminalKind kind, PictureForm form);

// What the terminal that load_terminal_host would draw on was found to be
// and to answer, and the form it would be drawn in (--detect); or why no
// terminal was had.
struct TerminalDetection {
    std::string report; // lines, empty when there is no terminal
    TerminalLoadResult result { TerminalLoadResult::loaded };
    std::string why_not; // a phrase, empty when there is a report
};
[[nodiscard]] TerminalDetection detect_terminal(PictureForm form);

} // namespace vordel::platform
