#include "platform/terminal/terminal_host.h"
#include "platform/terminal/terminal_module.h"

#include <string>

// The terminal module's one entry: the executable finds it by name.
extern "C" vordel::platform::Host* vordel_create_terminal_host(
    const vordel::platform::TerminalRequest& request)
{
    return new vordel::platform::TerminalHost { request.fd, request.own_fd, request.kind, request.form };
}

// What --detect prints, found by a host that draws nothing.
extern "C" void vordel_detect_terminal(const vordel::platform::TerminalRequest& request, std::string& report)
{
    vordel::platform::TerminalHost host { request.fd, request.own_fd, request.kind, request.form };
    report = host.detect();
}
