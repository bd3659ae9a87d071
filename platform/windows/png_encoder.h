#pragma once

#include "platform/snapshot_image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vordel::platform {

// The palette image as a PNG file's bytes, written with zlib and the
// format's own chunks: IHDR, PLTE, IDAT and IEND, compressed as the Linux
// build's libpng compresses it (rows unfiltered, the fastest level, IDAT
// chunks of 8 KB, the stream's header naming the smallest window that
// holds the image), so that both write the same bytes. Empty when zlib
// fails.
std::optional<std::vector<std::uint8_t>> png_file_bytes(const IndexedImage& image);

} // namespace vordel::platform
