#pragma once

#include "platform/display.h"

#include <cstdint>

namespace vordel::runtime {

// What start-up records for the end, and what it has changed so far: every
// way out puts back exactly what was changed before it.
struct StartState {
    // The display as found.
    std::uint8_t mode { 0 };
    bool colour_switch { false };
    std::uint8_t text_columns { 80 };
    std::uint8_t text_rows { 25 };
    std::uint8_t active_page { 0 };
    std::uint8_t visual_page { 0 };
    std::uint8_t display_mode { 3 };
    platform::CursorShape cursor_shape {};
    // The break-check setting as found.
    bool break_check { true };

    bool end_steps_in_place { false };
    bool fault_handlers_installed { false };
    bool break_check_switched_off { false };
    bool numeric_unit_started { false };
};

StartState& start_state();

} // namespace vordel::runtime
