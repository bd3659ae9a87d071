#include "platform/posix/posix_process.h"

#include "platform/posix/terminal_guard.h"

#include <cstdio>
#include <cstdlib>

namespace vordel::platform {

void PosixProcess::process_exit(std::uint8_t status, std::string_view said_after_give_back)
{
    before_give_back();
    terminal_guard::give_back();
    after_give_back();
    std::fwrite(said_after_give_back.data(), 1, said_after_give_back.size(), stderr);
    std::exit(status);
}

} // namespace vordel::platform
