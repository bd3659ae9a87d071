/*
 * Converts output bytes from code page 437 to UTF-8 in a local string and passes on that string's
 * size, since one byte can become three.
 */
#include "platform/browser/browser_streams.h"

#include "platform/browser/page_calls.h"
#include "platform/code_page_437.h"

#include <string>
#include <string_view>

namespace vordel::platform {

void BrowserStreams::stream_write(std::span<const std::uint8_t> bytes)
{
    const std::string shown
        = teletype_shown(std::string_view { reinterpret_cast<const char*>(bytes.data()), bytes.size() });
    vordel_page_write(reinterpret_cast<const std::uint8_t*>(shown.data()), shown.size());
}

} // namespace vordel::platform
