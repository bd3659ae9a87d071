/*
 * Ends the process once the host's cleanup hook has run and the console is restored.
 */
#include "platform/windows/windows_process.h"

#include "platform/windows/console_input.h"

#include <cstdio>
#include <cstdlib>

namespace vordel::platform {

void WindowsProcess::process_exit(std::uint8_t status, std::string_view said_after_give_back)
{
    // std::exit destroys no locals, so a host's cleanup cannot be left to its destructor.
    before_exit();
    console_input::give_back();
    std::fwrite(said_after_give_back.data(), 1, said_after_give_back.size(), stderr);
    std::exit(status);
}

} // namespace vordel::platform
