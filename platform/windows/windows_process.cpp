#include "platform/windows/windows_process.h"

#include "platform/windows/console_input.h"

#include <cstdlib>

namespace vordel::platform {

void WindowsProcess::process_exit(std::uint8_t status)
{
    before_exit();
    console_input::give_back();
    std::exit(status);
}

} // namespace vordel::platform
