#pragma once

#include <cstdint>
#include <string_view>

namespace vordel::platform {

// The end of the process.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;

    // Gives the display and the terminal back, then says
    // `said_after_give_back` on standard error (where the terminal's own
    // screen would have taken it away), and ends the process.
    [[noreturn]] virtual void process_exit(std::uint8_t status, std::string_view said_after_give_back) = 0;
};

} // namespace vordel::platform
