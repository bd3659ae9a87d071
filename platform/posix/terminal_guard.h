#pragma once

#include <string_view>
#include <termios.h>

namespace vordel::platform {

// What the program changed on its terminal, and how to put it back: the
// terminal's modes as found, and the bytes that leave the program's own
// screen. The first change installs handlers so that a termination or
// crash signal also gives the terminal back before the signal takes its
// course, and a stop gives it back until the program continues.
namespace terminal_guard {

void remember(int fd);
bool remembered();
const termios& found();
// The modes last applied (those found until something is applied).
const termios& applied();
// Applies modes derived from those found.
void apply(const termios& modes);
// Bytes written when the terminal is given back, e.g. to leave an
// alternate screen; at most 63.
void set_leave_sequence(std::string_view bytes);
// Bytes written when it is taken again after a stop, e.g. to enter the
// alternate screen again; at most 63.
void set_enter_sequence(std::string_view bytes);
// Puts the terminal back as it was found, for good: a later continue
// does not take it again. Async-signal-safe.
void give_back();
// Takes the terminal again after a stop: re-applies the program's modes
// and writes the enter sequence. Async-signal-safe.
void take_again();
// Whether the program continued after a stop since the last call: its
// screen on the terminal is then to be drawn again.
bool continued();

} // namespace terminal_guard

} // namespace vordel::platform
