#pragma once

#include <cstdint>
#include <string_view>

namespace vordel::runtime {

// The report's output: one character at a time through the console
// output. On the screen, every line feed also keeps the text cursor in
// step with the display's cursor.
void report_write(std::string_view text);
// On the screen a report starts where the text cursor stands: the
// display's cursor is put there first.
void report_start();
// A line break: carriage return, line feed.
void report_line_break();
// Writes the catalogue's text of a number (see message_of).
void write_message(std::uint16_t number);

} // namespace vordel::runtime
