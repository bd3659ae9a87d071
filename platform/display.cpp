/*
 * Keeps the one display record and carries out the operations on it. Drawing changes the video
 * memory at once and marks it changed; the device shows it later, when display_present has counted
 * enough changes, when a paced drawing asks, or when display_complete wants everything shown.
 * display_attach has to run before the operations that reach the device, as they go through the
 * pointer it stores.
 */
#include "platform/display.h"

#include "platform/display_device.h"
#include "platform/font8x8.h"

#include <algorithm>
#include <cassert>

namespace vordel::platform {

Display& display()
{
    static Display the_display;
    return the_display;
}

void display_attach(DisplayDevice& device)
{
    const DisplayInfo found = device.display_found();
    Display& shown = display();
    // The whole record is replaced, so a second attach keeps nothing of the first, its palette and
    // pending changes included. The mode is set before info() is asked for the frame buffer's
    // size.
    shown = Display {};
    shown.display_mode = found.display_mode;
    shown.colour_graphics = found.colour_graphics;
    shown.frame_buffer.reset(shown.info().width_px, shown.info().height_px);
    // The text size is the one the device found, not the one in info(), and the cells are sized to
    // match it.
    shown.text_columns = found.text_columns;
    shown.text_rows = found.text_rows;
    shown.text_cells.assign(std::size_t { found.text_columns } * found.text_rows, TextCell {});
    shown.cursor_row = found.cursor_row;
    shown.cursor_column = found.cursor_column;
    shown.cursor_shape = found.cursor_shape;
    shown.page = found.active_page;
    shown.device = &device;
    device.attach_display(shown);
}

namespace {

DisplayDevice& device_of(Display& shown)
{
    assert(shown.device != nullptr && "install_host comes first");
    return *shown.device;
}

} // namespace

DisplayInfo display_query()
{
    const Display& shown = display();
    return DisplayInfo {
        .display_mode = shown.display_mode,
        .text_columns = shown.text_columns,
        .text_rows = shown.text_rows,
        .cursor_row = shown.cursor_row,
        .cursor_column = shown.cursor_column,
        .cursor_shape = shown.cursor_shape,
        .active_page = shown.page,
        .colour_graphics = shown.colour_graphics,
    };
}

void display_take_over()
{
    Display& shown = display();
    device_of(shown).display_take_over(shown);
}

void display_set_mode(std::uint8_t display_mode)
{
    Display& shown = display();
    shown.display_mode = display_mode;
    const DisplayModeInfo& info = shown.info();
    shown.frame_buffer.reset(info.width_px, info.height_px);
    shown.text_columns = info.text_columns;
    shown.text_rows = info.text_rows;
    shown.text_cells.assign(std::size_t { info.text_columns } * info.text_rows, TextCell {});
    shown.cursor_row = 1;
    shown.cursor_column = 1;
    shown.page = 0;
    // Set directly and not through display_present, which could try a refresh before the device
    // has been told of the new mode.
    shown.changed = true;
    device_of(shown).display_mode_set(shown);
}

void display_set_palette(const Palette& palette)
{
    Display& shown = display();
    shown.palette = palette;
    display_present();
}

void display_refresh_now(Display& shown)
{
    // Reset even when the device shows nothing, so the next try comes 256 changes later and not on
    // every pixel. The changed mark stays until a refresh returns true.
    shown.presents_since_refresh = 0;
    if (device_of(shown).display_refresh(shown)) {
        shown.changed = false;
    }
}

void display_present()
{
    display_present(display());
}

void display_complete()
{
    Display& shown = display();
    if (shown.changed) {
        device_of(shown).display_show(shown);
        shown.changed = false;
        shown.presents_since_refresh = 0;
    }
}

void display_refresh_due()
{
    Display& shown = display();
    // When the device declines, the mark and the count both stay, so the changes are still pending
    // and display_present's next try is not put off.
    if (shown.changed && device_of(shown).display_refresh(shown)) {
        shown.changed = false;
        shown.presents_since_refresh = 0;
    }
}

std::uint64_t display_frame_interval_ns()
{
    return device_of(display()).frame_interval_ns();
}

void display_write_char(std::uint8_t code, std::uint8_t colour, int row, int column)
{
    Display& shown = display();
    const DisplayModeInfo& info = shown.info();
    // A position outside the text area is ignored, which also keeps the cell and pixel indexes
    // below in range.
    if (row < 1 || row > shown.text_rows || column < 1 || column > shown.text_columns) {
        return;
    }
    if (!info.graphics) {
        shown.cell(row, column) = TextCell { code, colour };
        display_present();
        return;
    }
    const Glyph& pattern = glyph(code);
    const int x0 = (column - 1) * glyph_size_px;
    const int y0 = (row - 1) * glyph_size_px;
    for (int y = 0; y < glyph_size_px; ++y) {
        auto pixels = shown.frame_buffer.row(y0 + y).subspan(x0, glyph_size_px);
        for (int x = 0; x < glyph_size_px; ++x) {
            // Bit 7 is the leftmost pixel: a pattern byte of 0x81 sets x = 0 and x = 7. Clear bits
            // write 0, so whatever was behind the character is erased.
            const bool set = (pattern[y] >> (7 - x)) & 1U;
            pixels[x] = set ? colour : 0;
        }
    }
    display_present();
}

void display_scroll_up(int first_row, int last_row, int width_columns, std::uint8_t fill)
{
    Display& shown = display();
    const DisplayModeInfo& info = shown.info();
    if (info.graphics) {
        FrameBuffer& pixels = shown.frame_buffer;
        const auto width_px = static_cast<std::size_t>(width_columns) * glyph_size_px;
        // Runs downwards, so each pixel row is copied before it is overwritten. With 8-pixel
        // glyphs, rows 1 to 3 move pixel rows 8 to 23 up to 0 to 15, and 16 to 23 are then filled.
        // When first_row equals last_row nothing moves and the row is only cleared.
        for (int y = (first_row - 1) * glyph_size_px; y < (last_row - 1) * glyph_size_px; ++y) {
            const auto from = pixels.row(y + glyph_size_px).first(width_px);
            std::copy(from.begin(), from.end(), pixels.row(y).begin());
        }
        for (int y = (last_row - 1) * glyph_size_px; y < last_row * glyph_size_px; ++y) {
            std::fill_n(pixels.row(y).begin(), width_px, fill);
        }
    } else {
        for (int row = first_row; row < last_row; ++row) {
            for (int column = 1; column <= width_columns; ++column) {
                shown.cell(row, column) = shown.cell(row + 1, column);
            }
        }
        for (int column = 1; column <= width_columns; ++column) {
            shown.cell(last_row, column) = TextCell { ' ', fill };
        }
    }
    display_present();
}

void display_set_cursor(int row, int column, std::uint8_t page, CursorShape shape)
{
    // Only the record changes here: it is not marked changed, so moving the cursor alone asks for
    // no refresh.
    Display& shown = display();
    shown.cursor_row = static_cast<std::uint8_t>(row);
    shown.cursor_column = static_cast<std::uint8_t>(column);
    shown.page = page;
    shown.cursor_shape = shape;
}

void display_keep_after_end(std::string_view report)
{
    Display& shown = display();
    device_of(shown).keep_after_end(report);
}

} // namespace vordel::platform
