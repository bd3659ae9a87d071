#include "platform/host.h"

#include "platform/keyboard_buffer.h"

#include <cassert>

namespace vordel::platform {

namespace {
Host* installed_host = nullptr;
} // namespace

Host& host()
{
    assert(installed_host != nullptr && "install_host comes first");
    return *installed_host;
}

void install_host(Host& new_host)
{
    installed_host = &new_host;
    const DisplayInfo found = new_host.display_found();
    Display& shown = display();
    shown = Display {};
    shown.display_mode = found.display_mode;
    shown.colour_graphics = found.colour_graphics;
    shown.frame_buffer.reset(shown.info().width_px, shown.info().height_px);
    shown.text_columns = found.text_columns;
    shown.text_rows = found.text_rows;
    shown.text_cells.assign(std::size_t { found.text_columns } * found.text_rows, TextCell {});
    shown.cursor_row = found.cursor_row;
    shown.cursor_column = found.cursor_column;
    shown.cursor_shape = found.cursor_shape;
    shown.page = found.active_page;
    keyboard_buffer() = KeyboardBuffer {};
}

} // namespace vordel::platform
