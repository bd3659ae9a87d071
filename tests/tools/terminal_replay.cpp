// Replays the bytes on standard input into a terminal emulator of the given
// size (libvterm, as the unit tests do) and prints the screen they leave,
// for the end-to-end tests to read:
//
//   terminal_replay ROWS COLUMNS <BYTES
//
//   alternate_screen 0|1
//   cursor_visible 0|1
//   text
//   ROWS lines: each cell's character, UTF-8
//   lit
//   ROWS lines: '#' where the colour that covers a cell is bright, else '.'
//   colours
//   a line "R G B" for each colour the cells show, as the terminal shows
//   it: behind every cell, and in front of each that shows a mark
#include "platform/code_page_437.h"
#include "support/terminal_emulator.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace {

using vordel::testing::EmulatedTerminal;

// A cell looks lit when the colour covering it is bright: the foreground
// where it shows a mark, the background where it shows none, reverse video
// counted; whatever the symbols and the colours the picture was drawn in.
bool looks_lit(const EmulatedTerminal& terminal, int row, int column)
{
    const VTermScreenCell cell = terminal.cell(row, column);
    const char32_t shown = terminal.character(row, column);
    const bool ink = shown != U' ' && shown != U'\u2800';
    const vordel::platform::Rgb colour = terminal.rgb(ink != (cell.attrs.reverse != 0) ? cell.fg : cell.bg);
    return colour.red + colour.green + colour.blue > 3 * 128;
}

bool parse_count(std::string_view text, int& count)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc {} && end == text.data() + text.size() && count > 0;
}

} // namespace

int main(int argc, char** argv)
{
    int rows = 0;
    int columns = 0;
    if (argc != 3 || !parse_count(argv[1], rows) || !parse_count(argv[2], columns)) {
        std::fputs("usage: terminal_replay ROWS COLUMNS <BYTES\n", stderr);
        return 2;
    }
    const std::string bytes { std::istreambuf_iterator<char> { std::cin },
        std::istreambuf_iterator<char> {} };
    EmulatedTerminal terminal { rows, columns };
    terminal.write(bytes);

    std::string shown;
    shown += "alternate_screen " + std::to_string(terminal.alternate_screen() ? 1 : 0) + '\n';
    shown += "cursor_visible " + std::to_string(terminal.cursor_visible() ? 1 : 0) + '\n';
    shown += "text\n";
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            vordel::platform::append_utf8(shown, terminal.character(row, column));
        }
        shown += '\n';
    }
    shown += "lit\n";
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            shown += looks_lit(terminal, row, column) ? '#' : '.';
        }
        shown += '\n';
    }
    shown += "colours\n";
    std::set<std::tuple<int, int, int>> colours;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const VTermScreenCell cell = terminal.cell(row, column);
            const bool reverse = cell.attrs.reverse != 0;
            const auto note = [&](const VTermColor& colour) {
                const vordel::platform::Rgb rgb = terminal.rgb(colour);
                colours.emplace(rgb.red, rgb.green, rgb.blue);
            };
            note(reverse ? cell.fg : cell.bg);
            const char32_t character = terminal.character(row, column);
            if (character != U' ' && character != U'\u2800' && character != 0) {
                note(reverse ? cell.bg : cell.fg);
            }
        }
    }
    for (const auto& [red, green, blue] : colours) {
        shown += std::to_string(red) + ' ' + std::to_string(green) + ' ' + std::to_string(blue) + '\n';
    }
    std::cout << shown;
    return 0;
}
