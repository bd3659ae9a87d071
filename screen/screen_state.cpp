/*
 * Holds the single screen state, built on first use, and derives display mode numbers and page
 * limits from a screen mode.
 */
#include "screen/screen_state.h"

namespace vordel::screen {

ScreenState& screen_state()
{
    static ScreenState state;
    return state;
}

std::uint8_t display_mode_of(
    std::uint8_t mode, bool colour_switch, std::uint8_t text_columns, bool monochrome)
{
    const std::uint8_t switch_bit = colour_switch ? 1 : 0;
    switch (mode) {
    case 0:
        if (monochrome) {
            return 7;
        }
        // 80 columns with the switch set give 2 + 1 = 3; 40 columns without it give 0.
        return static_cast<std::uint8_t>((text_columns == 40 ? 0 : 2) + switch_bit);
    case 1:
        return static_cast<std::uint8_t>(4 + switch_bit);
    default:
        return 6;
    }
}

std::uint8_t highest_page_of(const ModeParameters& params, std::uint8_t text_columns)
{
    if (params.graphics) {
        return params.highest_page;
    }
    return text_columns == 40 ? 7 : params.highest_page;
}

} // namespace vordel::screen
