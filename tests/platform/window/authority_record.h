#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vordel::platform {

// A record of an X authority file, as xauth writes it: the address family,
// then the address, the display number, the authorisation's name and its
// data, each a big-endian 16-bit length and that many bytes.
inline std::string authority_record(std::uint16_t family, std::string_view address, std::string_view display,
    std::string_view name, std::string_view data)
{
    std::string bytes { static_cast<char>(family >> 8U), static_cast<char>(family & 0xFFU) };
    for (const std::string_view field : { address, display, name, data }) {
        bytes += static_cast<char>(field.size() >> 8U);
        bytes += static_cast<char>(field.size() & 0xFFU);
        bytes += field;
    }
    return bytes;
}

} // namespace vordel::platform
