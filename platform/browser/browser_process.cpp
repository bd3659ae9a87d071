#include "platform/browser/browser_process.h"

#include "platform/browser/page_calls.h"

#include <cstdlib>

namespace vordel::platform {

void BrowserProcess::process_exit(std::uint8_t status)
{
    vordel_page_end(status);
    std::exit(status);
}

} // namespace vordel::platform
