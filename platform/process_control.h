#pragma once

#include <cstdint>

namespace vordel::platform {

// The end of the process.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;

    // Gives the display and the terminal back and ends the process.
    [[noreturn]] virtual void process_exit(std::uint8_t status) = 0;
};

} // namespace vordel::platform
