#pragma once

#include "platform/snapshot_image.h"
#include "platform/video_memory.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vordel::platform {

// The screen as the user sees it, as the bytes of a PNG file: a palette
// image of the mode's colours at the fewest bits a pixel that hold them,
// each screen pixel a block. None when it cannot be encoded (no memory, a
// pixel of no colour of the mode's).
std::optional<std::vector<std::uint8_t>> snapshot_png(const VideoMemory& screen, PixelBlock block = {});

} // namespace vordel::platform
