#pragma once

#include "platform/process_control.h"

namespace vordel::platform {

// The end of a POSIX process: the terminal given back as it was found,
// then the exit.
class PosixProcess : public ProcessControl {
public:
    [[noreturn]] void process_exit(std::uint8_t status, std::string_view said_after_give_back) override;

protected:
    // What a host has still to do on the terminal before it is given back.
    virtual void before_give_back() { }
    // What a host has still to say on the terminal once it is given back.
    virtual void after_give_back() { }
};

} // namespace vordel::platform
