#pragma once

#include "platform/process_control.h"

namespace vordel::platform {

// The end of a Windows process: the window closed, the console's input
// given back as it was found (its unread keys discarded), what is left to
// say written on standard error, then the exit.
class WindowsProcess : public ProcessControl {
public:
    [[noreturn]] void process_exit(std::uint8_t status, std::string_view said_after_give_back) override;

protected:
    // What a host has still to do before the process ends (a window closed).
    virtual void before_exit() { }
};

} // namespace vordel::platform
