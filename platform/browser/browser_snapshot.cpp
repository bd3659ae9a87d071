/*
 * Hands the name to the page and reports no failure; the video memory passed in is not read.
 */
#include "platform/browser/browser_snapshot.h"

#include "platform/browser/page_calls.h"

namespace vordel::platform {

std::optional<SnapshotFailure> BrowserSnapshot::save_snapshot(const VideoMemory&, const std::string& name)
{
    vordel_page_save_picture(name.data(), name.size());
    return std::nullopt;
}

} // namespace vordel::platform
