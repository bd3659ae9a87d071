#pragma once

#include "platform/posix/file_descriptor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vordel::platform {

// A file opened for reading without waiting: a FIFO in its place would
// otherwise block until a writer came, and a terminal is never taken as
// the controlling one. It owns -1 when the file did not open.
FileDescriptor open_without_waiting(const std::string& path);

// Up to `limit` bytes from the file's beginning; fewer if it ends sooner.
std::vector<std::uint8_t> read_start(int fd, std::size_t limit);

// The whole text of a regular file of at most `most_bytes`, as the
// desktop's own parsers read their settings: none for anything else (a
// FIFO, a device such as /dev/zero, a folder, a larger file), which would
// otherwise hang the reader or fill its memory. A link is followed to what
// it names.
std::optional<std::string> read_small_regular_file(const std::string& path, std::size_t most_bytes);

} // namespace vordel::platform
