/*
 * Turns a text mode's cells into rows of terminal bytes: each character as UTF-8, with a colour
 * sequence before it where the attribute changes. text_rows has text_area fit the screen's grid to
 * the terminal, then calls text_row for each row of that area, cut to its columns. The writer made
 * here for graphics screens draws an empty picture.
 */
#include "platform/terminal/terminal_text.h"

#include "platform/code_page_437.h"

#include <array>

namespace vordel::platform {

namespace {

// The terminal's colour number for each of the PC's eight colours: the PC
// counts blue, green, red in its bits, the terminal red, green, blue.
constexpr std::array<int, 8> terminal_colour { 0, 4, 2, 6, 1, 5, 3, 7 };

constexpr int foreground_base = 30;
constexpr int bright_foreground_base = 90;
constexpr int background_base = 40;
constexpr std::uint8_t bright_bit = 0x08;
constexpr std::uint8_t blink_bit = 0x80;

void append_colours(std::string& bytes, std::uint8_t attribute)
{
    // For attribute 0x1E the foreground is 14: bright, and its low bits 6 give terminal colour 3,
    // so the code is 93. The background 1 gives colour 4, so 44, and the bytes are ESC[0;93;44m.
    const std::uint8_t foreground = attribute & 0x0FU;
    const std::uint8_t background = (attribute >> 4) & 0x07U;
    const int foreground_code = ((foreground & bright_bit) != 0 ? bright_foreground_base : foreground_base)
        + terminal_colour[foreground & 0x07U];
    // The leading 0 resets first, or a blinking cell's 5 would carry on into the cells after it.
    bytes += "\x1b[0;";
    bytes += std::to_string(foreground_code);
    bytes += ';';
    bytes += std::to_string(background_base + terminal_colour[background]);
    if ((attribute & blink_bit) != 0) {
        bytes += ";5";
    }
    bytes += 'm';
}

} // namespace

std::string text_row(const VideoMemory& display, int row, int columns, TextColours colours)
{
    std::string bytes;
    bool coloured = false;
    std::uint8_t attribute = 0;
    for (int column = 1; column <= columns; ++column) {
        const TextCell& cell = display.cell(row, column);
        // The flag makes the first cell send its colours even when its attribute is 0, the value
        // the variable starts with.
        if (colours == TextColours::standard && (!coloured || cell.attribute != attribute)) {
            append_colours(bytes, cell.attribute);
            attribute = cell.attribute;
            coloured = true;
        }
        append_utf8(bytes, displayed_character(cell.code));
    }
    if (coloured) {
        bytes += "\x1b[0m";
    }
    return bytes;
}

PictureRows text_rows(const VideoMemory& display, TerminalSize size, TextColours colours)
{
    const DisplayModeInfo& info = display.info();
    PictureRows drawn { text_area(size, info.text_columns, info.text_rows), {} };
    for (int row = 1; row <= drawn.area.rows; ++row) {
        drawn.rows.push_back(text_row(display, row, drawn.area.columns, colours));
    }
    return drawn;
}

namespace {

class TextWriter final : public PictureWriter {
public:
    PictureRows draw(const VideoMemory&, TerminalSize) override { return {}; }
};

} // namespace

std::unique_ptr<PictureWriter> make_text_writer(const WriterSetup&)
{
    return std::make_unique<TextWriter>();
}

} // namespace vordel::platform
