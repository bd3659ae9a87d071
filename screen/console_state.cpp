/*
 * Holds the one ConsoleState, created on first use and shared by reference.
 */
#include "screen/console_state.h"

namespace vordel::screen {

ConsoleState& console_state()
{
    static ConsoleState state;
    return state;
}

} // namespace vordel::screen
