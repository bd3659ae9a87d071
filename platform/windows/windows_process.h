#pragma once

#include "platform/process_control.h"

namespace vordel::platform {

// The end of a Windows process: the console's input given back as it was
// found, its unread keys discarded, then the exit.
class WindowsProcess : public ProcessControl {
public:
    [[noreturn]] void process_exit(std::uint8_t status) override;

protected:
    // What a host has still to do before the process ends (a window closed).
    virtual void before_exit() { }
};

} // namespace vordel::platform
