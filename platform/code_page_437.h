#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vordel::platform {

// The character the display shows for a code of its character set (code page
// 437, with pictures for the control codes); the blank codes show as spaces.
char32_t displayed_character(std::uint8_t code);

// The code whose picture a character is, among the codes that are not
// plain ASCII (the control pictures, 127 and the upper half); 255, a blank,
// is the no-break space.
std::optional<std::uint8_t> picture_code(char32_t character);

// Appends a character in UTF-8, the encoding every terminal the hosts drive
// reads.
void append_utf8(std::string& bytes, char32_t character);

// Appends what a terminal is sent to show a byte of console output as the
// PC's teletype shows it: bell, backspace, line feed and carriage return
// act, as they do there; every other code, the other controls and escape
// among them, is its character's picture. So no text from the program or
// the environment can reach the terminal as a control of its own.
void append_teletype_shown(std::string& bytes, std::uint8_t code);
std::string teletype_shown(std::string_view text);

} // namespace vordel::platform
