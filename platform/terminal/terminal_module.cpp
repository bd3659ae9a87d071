#include "platform/terminal/terminal_module.h"

#include "platform/posix/host_module.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace vordel::platform {

namespace {

using CreateTerminalHost = Host* (*)(const TerminalRequest& request);

// The terminals TerminalHost::open draws on: standard output's, else the
// controlling one.
bool terminal_reachable()
{
    if (::isatty(STDOUT_FILENO) == 1) {
        return true;
    }
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

TerminalHostLoad no_terminal(NoTerminal lack, std::string why_not)
{
    return TerminalHostLoad { nullptr, lack, std::move(why_not) };
}

} // namespace

TerminalHostLoad load_terminal_host(TerminalRequest request)
{
    constexpr const char* unreachable = "standard output is no terminal, and there is no controlling one";
    if (!terminal_reachable()) {
        return no_terminal(NoTerminal::no_terminal, unreachable);
    }
    ModuleEntry loaded = load_module_entry("terminal module", terminal_module_file, terminal_module_entry);
    if (loaded.entry == nullptr) {
        return no_terminal(NoTerminal::module_fault, std::move(loaded.why_not));
    }
    std::unique_ptr<Host> host { reinterpret_cast<CreateTerminalHost>(loaded.entry)(request) };
    if (!host) {
        return no_terminal(NoTerminal::no_terminal, unreachable);
    }
    return TerminalHostLoad { std::move(host), NoTerminal::none, {} };
}

} // namespace vordel::platform
