#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vordel::platform {

// Writes every byte to the descriptor, going on after an interruption.
// Zero when all were written, else the error (EIO when the descriptor takes
// nothing more); the bytes not written are left.
int write_all(int fd, std::span<const std::uint8_t> bytes);
int write_all(int fd, std::string_view bytes);

} // namespace vordel::platform
