#include "platform/windows/own_console.h"

#include "platform/windows/windows_streams.h"

#include <windows.h>

namespace vordel::platform::own_console {

bool leave()
{
    if (!standard_handle_is_console(Stream::input) || !standard_handle_is_console(Stream::output)) {
        return false;
    }
    // The console's processes: this one alone when it was made for it.
    DWORD processes[2] {};
    if (GetConsoleProcessList(processes, 2) != 1) {
        return false;
    }
    return FreeConsole() != 0;
}

} // namespace vordel::platform::own_console
