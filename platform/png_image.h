#pragma once

#include "platform/snapshot_image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vordel::platform {

// What the encoding spends: a snapshot is written at once, at zlib's
// fastest level; an image sent to a terminal, perhaps over a slow link,
// is made small.
enum class PngEffort : std::uint8_t { fastest = 0, smallest = 1 };

// The PNG of a palette image, in memory; none when libpng fails (out of
// memory).
std::optional<std::vector<std::uint8_t>> palette_png(const IndexedImage& image, PngEffort effort);

} // namespace vordel::platform
