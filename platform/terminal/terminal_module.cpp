/*
 * Finds a terminal to draw on, loads the terminal module and calls one of its two entries: one
 * makes a host, the other writes a detection report. Both ways go through load_entry, which
 * returns either the entry with the request to pass to it, or a null entry with the reason. A
 * descriptor opened here is closed here if loading fails; otherwise the request carries it on.
 */
#include "platform/terminal/terminal_module.h"

#include "platform/posix/host_module.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace vordel::platform {

namespace {

using CreateTerminalHost = Host* (*)(const TerminalRequest& request);
using DetectTerminal = void (*)(const TerminalRequest& request, std::string& report);

// The terminal to draw on: standard output's, else the controlling one,
// opened for the host; -1 when neither is there.
int terminal_to_draw_on()
{
    if (::isatty(STDOUT_FILENO) == 1) {
        return STDOUT_FILENO;
    }
    // O_NOCTTY keeps the open from changing the process's controlling terminal, and O_CLOEXEC
    // keeps programs started later from inheriting the descriptor.
    return ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
}

TerminalHostLoad no_terminal(TerminalLoadResult result, std::string why_not)
{
    return TerminalHostLoad { nullptr, result, std::move(why_not) };
}

// The terminal to draw on and the module's entry of that name, or why
// either is missing.
struct LoadedEntry {
    TerminalRequest request {};
    // Null on failure; result and why_not then say what was missing.
    void* entry { nullptr };
    TerminalLoadResult result { TerminalLoadResult::loaded };
    std::string why_not;
};

// The terminal comes first, so the module is not loaded when there is nothing to draw on.
LoadedEntry load_entry(TerminalKind kind, PictureForm form, const char* entry_name)
{
    const int fd = terminal_to_draw_on();
    if (fd < 0) {
        return { {}, nullptr, TerminalLoadResult::no_terminal,
            "standard output is no terminal, and there is no controlling one" };
    }
    // Standard output belongs to the whole process and must stay open after the host is gone.
    const bool own_fd = fd != STDOUT_FILENO;
    ModuleEntry loaded = load_module_entry("terminal module", terminal_module_file, entry_name);
    if (loaded.entry == nullptr) {
        if (own_fd) {
            ::close(fd);
        }
        return { {}, nullptr, TerminalLoadResult::module_fault, std::move(loaded.why_not) };
    }
    return { { .fd = fd, .own_fd = own_fd, .kind = kind, .form = form }, loaded.entry,
        TerminalLoadResult::loaded, {} };
}

} // namespace

TerminalDetection detect_terminal(PictureForm form)
{
    const LoadedEntry loaded = load_entry(TerminalKind::colour, form, terminal_detection_entry);
    if (loaded.entry == nullptr) {
        return { {}, loaded.result, loaded.why_not };
    }
    TerminalDetection detection;
    // The entry comes as a bare pointer, so nothing checks the cast: the module's function must
    // have exactly this signature.
    reinterpret_cast<DetectTerminal>(loaded.entry)(loaded.request, detection.report);
    return detection;
}

TerminalHostLoad load_terminal_host(TerminalKind kind, PictureForm form)
{
    const LoadedEntry loaded = load_entry(kind, form, terminal_module_entry);
    if (loaded.entry == nullptr) {
        return no_terminal(loaded.result, loaded.why_not);
    }
    // The entry returns a plain pointer, and the unique_ptr takes ownership of the host at once.
    return TerminalHostLoad { std::unique_ptr<Host> {
                                  reinterpret_cast<CreateTerminalHost>(loaded.entry)(loaded.request) },
        TerminalLoadResult::loaded, {} };
}

} // namespace vordel::platform
