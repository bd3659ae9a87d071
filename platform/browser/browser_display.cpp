/*
 * Hands each frame to the page in two forms, pixels and plain text. display_refresh skips a frame
 * while the page has yet to draw the last one, but display_show sends it regardless.
 */
#include "platform/browser/browser_display.h"

#include "platform/browser/page_calls.h"
#include "platform/code_page_437.h"
#include "platform/render.h"

#include <string>

namespace vordel::platform {

namespace {

std::string screen_text(const VideoMemory& display)
{
    std::string text;
    // Graphics modes yield an empty text, which display_show still passes on.
    if (display.info().graphics) {
        return text;
    }
    for (int row = 1; row <= display.text_rows; ++row) {
        for (int column = 1; column <= display.text_columns; ++column) {
            // A character can take several bytes in UTF-8, so a line may hold more bytes than
            // columns.
            append_utf8(text, displayed_character(display.cell(row, column).code));
        }
        text.push_back('\n');
    }
    return text;
}

} // namespace

bool BrowserDisplay::display_refresh(const VideoMemory& display)
{
    if (vordel_page_frame_drawn() == 0) {
        return false;
    }
    display_show(display);
    return true;
}

void BrowserDisplay::console_echo(std::uint8_t byte)
{
    if (!taken_over_) {
        std::string shown;
        append_teletype_shown(shown, byte);
        vordel_page_write(reinterpret_cast<const std::uint8_t*>(shown.data()), shown.size());
    }
}

void BrowserDisplay::display_show(const VideoMemory& display)
{
    const RgbImage image = render_rgb(display);
    // The cast below reads the pixels as a plain run of bytes, so padding inside Rgb would shift
    // every colour after the first pixel.
    static_assert(sizeof(Rgb) == 3, "the page reads three bytes a pixel");
    vordel_page_show_frame(
        reinterpret_cast<const std::uint8_t*>(image.pixels.data()), image.width_px, image.height_px);
    const std::string text = screen_text(display);
    vordel_page_show_text(text.data(), text.size());
}

} // namespace vordel::platform
