#pragma once

#include <string>
#include <string_view>

namespace vordel::platform {

// Messages are the program's words to the user on standard error, apart
// from its own output. They show text from outside the program (a path, a
// value the user typed, a loader's or a window system's phrase), and
// standard error is often the terminal: such text must never drive it, as
// an escape sequence in a file name would set the terminal's title or its
// clipboard. So every message passes through here, and every byte that
// could act on a terminal is shown as an escape, as file names are quoted
// by the shell's tools: the C escapes (\a \b \t \n \v \f \r), else three
// octal digits (\033); the C1 controls, in UTF-8 or as single bytes, and
// any byte that is not part of valid UTF-8, likewise, byte by byte.
// Printable ASCII and valid UTF-8 pass as they are, a backslash included,
// so that a path reads as itself.

// The text with those bytes escaped. Portable: the Windows host shows its
// messages by it too.
std::string escaped_for_message(std::string_view text);

// A message as written: the program's name, the line escaped, a line end.
std::string message_line(std::string_view line);

// Writes lines made by message_line (and the program's own hints after
// them) to standard error at once.
void write_message(std::string_view made_lines);

// Says a line on standard error: write_message(message_line(line)).
void say(std::string_view line);

} // namespace vordel::platform
