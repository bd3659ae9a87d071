#include "platform/terminal/terminal_module.h"

#include "platform/posix/host_module.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace vordel::platform {

namespace {

using CreateTerminalHost = Host* (*)(const TerminalRequest& request);

// The terminal to draw on: standard output's, else the controlling one,
// opened for the host; -1 when neither is there.
int terminal_to_draw_on()
{
    if (::isatty(STDOUT_FILENO) == 1) {
        return STDOUT_FILENO;
    }
    return ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
}

TerminalHostLoad no_terminal(TerminalLoadResult result, std::string why_not)
{
    return TerminalHostLoad { nullptr, result, std::move(why_not) };
}

} // namespace

TerminalHostLoad load_terminal_host(TerminalKind kind, PictureForm form)
{
    const int fd = terminal_to_draw_on();
    if (fd < 0) {
        return no_terminal(TerminalLoadResult::no_terminal,
            "standard output is no terminal, and there is no controlling one");
    }
    const bool own_fd = fd != STDOUT_FILENO;
    ModuleEntry loaded = load_module_entry("terminal module", terminal_module_file, terminal_module_entry);
    if (loaded.entry == nullptr) {
        if (own_fd) {
            ::close(fd);
        }
        return no_terminal(TerminalLoadResult::module_fault, std::move(loaded.why_not));
    }
    const TerminalRequest request { .fd = fd, .own_fd = own_fd, .kind = kind, .form = form };
    return TerminalHostLoad { std::unique_ptr<Host> {
                                  reinterpret_cast<CreateTerminalHost>(loaded.entry)(request) },
        TerminalLoadResult::loaded, {} };
}

} // namespace vordel::platform
