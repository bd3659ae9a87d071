#pragma once

#include <string_view>
#include <termios.h>

namespace vordel::platform {

// What the program changed on its terminal, and how to put it back: the
// modes of the terminal it changed them on, the input it left unread there,
// and the bytes that leave the program's own screen on the descriptor the
// screen was taken on (which may be another one, e.g. when standard input
// is the terminal opened for reading only). The first change installs
// handlers so that every signal whose default action ends the process also
// gives the terminal back before the signal takes its course, and a stop
// gives it back until the program continues, also without a job-control
// shell, where the terminal's stop signals would be discarded. A signal found ignored stays ignored, and one
// sent from outside that something else handles keeps its handler; the run
// time's own fault handlers stay in place, and what they do not take
// passes on to the guard.
namespace terminal_guard {

// The terminal whose modes the program changes; the first one is kept.
void remember(int fd);
bool remembered();
const termios& found();
// The modes last applied (those found until something is applied).
const termios& applied();
// Applies modes derived from those found, on the remembered terminal.
void apply(const termios& modes);
// The program reads the remembered terminal's input from now on: what it
// leaves unread is discarded whenever the terminal is given back, so that
// none of it reaches the next reader, such as the shell.
void take_input();
// The descriptor the program's screen is shown on, with the bytes that
// leave it when the terminal is given back and enter it again when the
// terminal is taken after a stop; each at most 63. A frame being written
// when the terminal is given back is ended first with end_frame, so that a
// terminal holding back an unfinished update shows what follows.
void show_screen_on(int fd, std::string_view leave, std::string_view enter, std::string_view end_frame = {});
// Whether a frame is being written to the screen now. Async-signal-safe.
void writing_frame(bool writing);
// Puts the terminal back as it was found, for good: a later continue
// does not take it again, and a second call does nothing.
// Async-signal-safe.
void give_back();
// Takes the terminal again after a stop: re-applies the program's modes
// and writes the enter sequence. Async-signal-safe.
void take_again();
// Whether the program continued after a stop since the last call: its
// screen on the terminal is then to be drawn again.
bool continued();

} // namespace terminal_guard

} // namespace vordel::platform
