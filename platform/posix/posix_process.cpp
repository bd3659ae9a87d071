/*
 * Runs the host's two hooks around the give-back, so the closing message comes last before the
 * exit.
 */
#include "platform/posix/posix_process.h"

#include "platform/message.h"
#include "platform/posix/terminal_guard.h"

#include <cstdlib>

namespace vordel::platform {

void PosixProcess::process_exit(std::uint8_t status, std::string_view said_after_give_back)
{
    before_give_back();
    terminal_guard::give_back();
    after_give_back();
    write_message(said_after_give_back);
    // Static destructors and atexit handlers still run; the callers' locals are not destroyed.
    std::exit(status);
}

} // namespace vordel::platform
