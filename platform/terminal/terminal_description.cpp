#include "platform/terminal/terminal_description.h"

// The terminfo headers define a macro for every capability: they come last
// and this file names none of them.
#include <curses.h>
#include <term.h>

namespace vordel::platform {

TerminalDescription describe_terminal(const char* name)
{
    if (name == nullptr || *name == '\0') {
        return {};
    }
    // Told where to put its status, the database says nothing on a missing
    // entry and does not end the program; the descriptor is only looked at.
    int status = 0;
    if (setupterm(name, -1, &status) != OK) {
        return {};
    }
    const char* const cursor_placing = tigetstr("cup");
    const int colours = tigetnum("colors");
    const TerminalDescription description {
        .described = true,
        .addresses_cursor = cursor_placing != nullptr && cursor_placing != reinterpret_cast<char*>(-1),
        .colours = colours > 0 ? colours : 0,
    };
    del_curterm(cur_term);
    return description;
}

} // namespace vordel::platform
