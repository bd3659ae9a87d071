/*
 * Turns video memory into RGB pixels and lists the colours its mode can show. render_rgb chooses
 * by mode: a graphics screen maps each stored colour number through the display's own palette,
 * while a text screen is drawn glyph by glyph in the fixed attribute colours. mode_palette makes
 * the same choice from the same tables, so the two must change together if every pixel is to stay
 * among the listed colours.
 */
#include "platform/render.h"

#include "platform/font8x8.h"

#include <array>

namespace vordel::platform {

namespace {

// The sixteen text attribute colours as 6-bit palette values.
constexpr std::array<std::uint8_t, 16> attribute_palette {
    0x00,
    0x01,
    0x02,
    0x03,
    0x04,
    0x05,
    0x14,
    0x07,
    0x38,
    0x39,
    0x3A,
    0x3B,
    0x3C,
    0x3D,
    0x3E,
    0x3F,
};

RgbImage render_graphics(const VideoMemory& display)
{
    const FrameBuffer& frame = display.frame_buffer;
    RgbImage image { frame.width_px(), frame.height_px(), {} };
    std::array<Rgb, 4> colours {};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = palette_rgb(display.palette.colours[i]);
    }
    image.pixels.reserve(frame.pixels().size());
    for (const std::uint8_t colour : frame.pixels()) {
        image.pixels.push_back(colours[colour & 3U]);
    }
    return image;
}

RgbImage render_text(const VideoMemory& display)
{
    RgbImage image { static_cast<std::uint16_t>(display.text_columns * glyph_size_px),
        static_cast<std::uint16_t>(display.text_rows * glyph_size_px), {} };
    image.pixels.resize(std::size_t { image.width_px } * image.height_px);
    for (int row = 1; row <= display.text_rows; ++row) {
        for (int column = 1; column <= display.text_columns; ++column) {
            const TextCell& cell = display.cell(row, column);
            // The low four bits pick the foreground and the next three the background; bit 7 is
            // dropped. Attribute 0x1E takes entry 14 (0x3E), which is 255, 255, 85, on entry 1
            // (0x01), which is 0, 0, 170.
            const Rgb foreground = palette_rgb(attribute_palette[cell.attribute & 0x0FU]);
            const Rgb background = palette_rgb(attribute_palette[(cell.attribute >> 4) & 0x07U]);
            const Glyph& pattern = glyph(cell.code);
            for (int y = 0; y < glyph_size_px; ++y) {
                for (int x = 0; x < glyph_size_px; ++x) {
                    // Bit 7 of a glyph row is its leftmost pixel, hence the reversed shift.
                    const bool set = (pattern[y] >> (7 - x)) & 1U;
                    // Cells count from 1 but pixels from 0: row 2, column 3 starts at x 16, y 8.
                    const auto px = static_cast<std::size_t>((column - 1) * glyph_size_px + x);
                    const auto py = static_cast<std::size_t>((row - 1) * glyph_size_px + y);
                    image.pixels[py * image.width_px + px] = set ? foreground : background;
                }
            }
        }
    }
    return image;
}

} // namespace

RgbImage render_rgb(const VideoMemory& display)
{
    return display.info().graphics ? render_graphics(display) : render_text(display);
}

std::vector<Rgb> mode_palette(const VideoMemory& display)
{
    std::vector<Rgb> colours;
    if (display.info().graphics) {
        // The bound is inclusive: a highest colour of 3 gives four entries.
        for (int i = 0; i <= display.info().highest_colour; ++i) {
            colours.push_back(palette_rgb(display.palette.colours[static_cast<std::size_t>(i)]));
        }
    } else {
        for (const std::uint8_t value : attribute_palette) {
            colours.push_back(palette_rgb(value));
        }
    }
    return colours;
}

} // namespace vordel::platform
