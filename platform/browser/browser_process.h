#pragma once

#include "platform/process_control.h"

namespace vordel::platform {

// The end of the program on the page: the canvas keeps the screen as the
// end left it, the page is told (it offers a new run), and the module's
// run time ends.
class BrowserProcess final : public ProcessControl {
public:
    [[noreturn]] void process_exit(std::uint8_t status, std::string_view said_after_give_back) override;
};

} // namespace vordel::platform
