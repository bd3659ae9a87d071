#pragma once

#include <cstdint>

namespace vordel::screen {

// Where the standard streams go; start-up sets the three flags once.
struct ConsoleState {
    bool input_redirected { false };
    bool output_redirected { false };
    std::uint8_t stream_column { 1 }; // of the next byte to redirected output, from 1
    bool extended_keyboard { false };
};

ConsoleState& console_state();

} // namespace vordel::screen
