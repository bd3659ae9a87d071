/*
 * Holds the console's input mode while the program reads keys; one process-wide record makes a
 * repeated take or give_back do nothing.
 */
#include "platform/windows/console_input.h"

#include <windows.h>

namespace vordel::platform::console_input {

namespace {

struct Found {
    bool taken { false };
    DWORD mode { 0 };
};

Found& found()
{
    static Found modes;
    return modes;
}

} // namespace

void take()
{
    Found& state = found();
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // The mode is kept just once per take: a second reading would keep the program's own mode as
    // the one to put back.
    if (state.taken || GetConsoleMode(input, &state.mode) == 0) {
        return;
    }
    state.taken = true;
    SetConsoleMode(input,
        state.mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
}

void give_back()
{
    Found& state = found();
    if (!state.taken) {
        return;
    }
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(input);
    SetConsoleMode(input, state.mode);
    state.taken = false;
}

} // namespace vordel::platform::console_input
