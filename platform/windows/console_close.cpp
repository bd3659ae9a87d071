/*
 * Keeps the console's closing as one process-wide event: the handler's thread sets it, the waits
 * watch it, and nothing here resets it.
 */
#include "platform/windows/console_close.h"

#include <windows.h>

namespace vordel::platform {

void* console_closing_event()
{
    static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event;
}

void note_console_closing()
{
    SetEvent(console_closing_event());
}

bool console_closing()
{
    return WaitForSingleObject(console_closing_event(), 0) == WAIT_OBJECT_0;
}

} // namespace vordel::platform
