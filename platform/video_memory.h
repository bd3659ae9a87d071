#pragma once

#include "platform/display_info.h"
#include "platform/frame_buffer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vordel::platform {

struct TextCell {
    std::uint8_t code { ' ' };
    std::uint8_t attribute { default_text_attribute };

    friend constexpr bool operator==(TextCell, TextCell) = default;
};

// The 16 text attributes' colours and the graphics palettes are given as the
// enhanced display's 6-bit values (secondary RGB in bits 5-3, primary in 2-0).
struct Palette {
    std::array<std::uint8_t, 4> colours { 0x00, 0x3B, 0x3D, 0x3F };
    std::uint8_t border { 0x00 };

    friend constexpr bool operator==(const Palette&, const Palette&) = default;
};

// The video memory as the adapter holds it: the mode, its pixels or its text
// cells, and the palette they are shown in. This is all a device is given to
// show; the cursor and the bookkeeping of what was shown stay with the
// display record.
struct VideoMemory {
    std::uint8_t display_mode { 3 };
    FrameBuffer frame_buffer; // graphics modes
    std::uint8_t text_columns { 80 }; // of the text grid, as the display has it
    std::uint8_t text_rows { 25 };
    std::vector<TextCell> text_cells = std::vector<TextCell>(80 * 25); // text modes
    Palette palette {};

    const DisplayModeInfo& info() const { return display_modes[display_mode]; }
    TextCell& cell(int row, int column) // from 1
    {
        return text_cells[static_cast<std::size_t>(row - 1) * text_columns
            + static_cast<std::size_t>(column - 1)];
    }
    const TextCell& cell(int row, int column) const
    {
        return text_cells[static_cast<std::size_t>(row - 1) * text_columns
            + static_cast<std::size_t>(column - 1)];
    }
};

} // namespace vordel::platform
