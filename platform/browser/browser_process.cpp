/*
 * Writes the last words to standard error, tells the page the status, then exits; the page comes
 * first because std::exit never returns.
 */
#include "platform/browser/browser_process.h"

#include "platform/browser/page_calls.h"

#include <cstdio>
#include <cstdlib>

namespace vordel::platform {

void BrowserProcess::process_exit(std::uint8_t status, std::string_view said_after_give_back)
{
    // Standard error is the browser's console.
    std::fwrite(said_after_give_back.data(), 1, said_after_give_back.size(), stderr);
    vordel_page_end(status);
    std::exit(status);
}

} // namespace vordel::platform
