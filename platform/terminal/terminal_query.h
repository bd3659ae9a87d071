#pragma once

#include "platform/posix/terminal_keyboard.h"
#include "platform/terminal/terminal_layout.h"

#include <string_view>

namespace vordel::platform {

// What a terminal said of itself when asked.
struct TerminalAnswers {
    bool sixels { false }; // its device attributes list sixel graphics
    bool kitty { false }; // it answered the kitty graphics query OK
    CellPixels cell {}; // 0 x 0: not told
    PixelLimit sixel_limit { unanswered_sixel_limit }; // the most it draws in one sixel image
};

// The whole exchange takes at most this long on a terminal that never
// answers; every terminal answers the device attributes, asked last, so
// one that does ends it as soon as that answer is in.
inline constexpr int terminal_query_deadline_ms = 100;
// Answers may come later, over a slow link: until the last one is in, or
// for this long after the questions, a reply begun is read to its end and
// the end of the run waits for it, so that none is left for the shell.
inline constexpr int terminal_answer_bound_ms = 1000;

// The questions, as written: the kitty graphics query, the window's and the
// cell's size in pixels when the terminal's size has none, the sixel
// geometry (the current limit, then the most it can be set to), then the
// device attributes.
std::string query_bytes(TerminalSize size);

// Asks the terminal whose screen is on screen_fd and whose keys come from
// keys. Keys typed meanwhile stay for keys.next_key; answers that come
// after the deadline are swallowed there, never taken as keys, and keys
// expects the last of them for terminal_answer_bound_ms. Pixel sizes
// are believed only as far as believable_size says.
TerminalAnswers ask_terminal(
    int screen_fd, TerminalKeyboard& keys, TerminalSize size, int deadline_ms = terminal_query_deadline_ms);

// The size with the cell's pixels as the terminal answered them, when the
// size itself has none.
TerminalSize with_answered_pixels(TerminalSize size, CellPixels cell);

} // namespace vordel::platform
