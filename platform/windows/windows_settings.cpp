#include "platform/windows/windows_settings.h"

#include "platform/windows/console_close.h"
#include "platform/windows/fault_exceptions.h"

#include <windows.h>

namespace vordel::platform {

namespace {

// The pause lets the last keys of the run settle before it discards them.
constexpr DWORD pause_delay_ms = 250;

// While break checking is off, Ctrl+C and Ctrl+Break are taken here and
// end nothing (in a window they are keys like any other). Closing the
// console ends the run in order: the program sees its keyboard close, and
// the system, which ends the process once this handler returns, is kept
// waiting here for that end as long as it grants. Logging off and shutting
// down go on to the default handler, which ends the process.
BOOL WINAPI on_console_control(DWORD event)
{
    if (event == CTRL_CLOSE_EVENT) {
        note_console_closing();
        Sleep(INFINITE);
    }
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

} // namespace

void WindowsSettings::set_break_check(bool on)
{
    if (on != break_check_) {
        SetConsoleCtrlHandler(on_console_control, on ? FALSE : TRUE);
        break_check_ = on;
    }
}

void WindowsSettings::pause_delay()
{
    Sleep(pause_delay_ms);
}

void WindowsSettings::install_fault_handlers(FaultHandler handler)
{
    install_fault_exceptions(handler);
}

void WindowsSettings::restore_fault_handlers()
{
    restore_fault_exceptions();
}

} // namespace vordel::platform
