#include "platform/console.h"

#include "platform/display.h"
#include "platform/display_device.h"

#include <cassert>
#include <cstdlib>

namespace vordel::platform {

namespace {

struct Console {
    StreamDevice* streams { nullptr };
    ProcessControl* process { nullptr };
};

Console& console()
{
    static Console the_console;
    return the_console;
}

StreamDevice& streams()
{
    assert(console().streams != nullptr && "install_host comes first");
    return *console().streams;
}

void line_feed(Display& shown)
{
    const DisplayModeInfo& info = shown.info();
    if (shown.cursor_row < shown.text_rows) {
        ++shown.cursor_row;
        return;
    }
    const std::uint8_t fill = info.graphics ? 0 : shown.cell(shown.cursor_row, shown.cursor_column).attribute;
    display_scroll_up(1, shown.text_rows, shown.text_columns, fill);
}

// The console's teletype: characters at the display's cursor, in any mode.
// In a graphics mode it writes in the mode's highest colour, in a text mode
// in the attribute already in the cell.
void teletype(std::uint8_t byte)
{
    Display& shown = display();
    const DisplayModeInfo& info = shown.info();
    switch (byte) {
    case '\r':
        shown.cursor_column = 1;
        return;
    case '\n':
        line_feed(shown);
        return;
    case '\a':
        return;
    case '\b':
        if (shown.cursor_column > 1) {
            --shown.cursor_column;
        }
        return;
    default:
        break;
    }
    const std::uint8_t colour
        = info.graphics ? info.highest_colour : shown.cell(shown.cursor_row, shown.cursor_column).attribute;
    display_write_char(byte, colour, shown.cursor_row, shown.cursor_column);
    if (++shown.cursor_column > shown.text_columns) {
        shown.cursor_column = 1;
        line_feed(shown);
    }
}

} // namespace

void console_attach(StreamDevice& attached_streams, ProcessControl& process)
{
    console() = Console { &attached_streams, &process };
}

void console_write(std::uint8_t byte)
{
    if (!stream_is_console(Stream::output)) {
        stream_write({ &byte, 1 });
        return;
    }
    teletype(byte);
    display().device->console_echo(byte);
}

bool stream_is_console(Stream stream)
{
    return streams().stream_is_console(stream);
}

std::optional<std::uint8_t> stream_read_byte()
{
    // The program waits on its input with its screen complete, as it waits
    // on the keyboard: a slow pipe must not hold a half-drawn screen back.
    display_complete();
    return streams().stream_read_byte();
}

void stream_write(std::span<const std::uint8_t> bytes)
{
    streams().stream_write(bytes);
}

void process_exit(std::uint8_t status, std::string_view said_after_give_back)
{
    assert(console().process != nullptr && "install_host comes first");
    console().process->process_exit(status, said_after_give_back);
    // A host's exit that came back would let a raise return.
    std::abort();
}

} // namespace vordel::platform
