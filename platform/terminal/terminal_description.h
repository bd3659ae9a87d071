#pragma once

namespace vordel::platform {

// What the terminal's description in the terminfo database promises, for a
// terminal that has one.
struct TerminalDescription {
    bool described { false }; // false: no entry, nothing is known
    bool addresses_cursor { false }; // it can move the cursor to a cell
    int colours { 0 }; // how many colours it can set; 0 for none
};

// The description of the terminal of that name (the value of TERM), read
// from the terminfo database; not described when it has none there.
TerminalDescription describe_terminal(const char* name);

} // namespace vordel::platform
