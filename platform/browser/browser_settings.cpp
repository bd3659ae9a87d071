/*
 * Makes the pause with a page sleep of pause_delay_ms.
 */
#include "platform/browser/browser_settings.h"

#include "platform/browser/page_calls.h"

namespace vordel::platform {

void BrowserSettings::pause_delay()
{
    vordel_page_sleep(pause_delay_ms);
}

} // namespace vordel::platform
