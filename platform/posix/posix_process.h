#pragma once

#include "platform/process_control.h"

namespace vordel::platform {

// The end of a POSIX process: the terminal given back as it was found,
// then the exit.
class PosixProcess : public ProcessControl {
public:
    [[noreturn]] void process_exit(std::uint8_t status) override;
};

} // namespace vordel::platform
