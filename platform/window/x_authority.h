#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vordel::platform {

// The kinds of address in an X authority file's records.
enum class XAddressFamily : std::uint16_t {
    internet = 0,
    internet6 = 6,
    local = 256, // the machine's own, by its host name
    wild = 65535, // any address
};

// What a client shows an X server to be let in.
struct XAuthorization {
    std::string name;
    std::string data;

    friend bool operator==(const XAuthorization&, const XAuthorization&) = default;
};

// The authorisation the X library would present to a server at that
// address and display number, from the bytes of an authority file: the
// first magic cookie whose record names that address (or any) and that
// display (or any). The other kinds need the X library's own means.
std::optional<XAuthorization> x_authorization(
    std::string_view authority_file, XAddressFamily family, std::string_view address, int display_number);

// The bytes of the user's authority file (XAUTHORITY, else ~/.Xauthority);
// empty when there is none.
std::string x_authority_file();

// The request that opens an X connection for protocol 11.0 with that
// authorisation (none: empty), little-endian, as its first byte says.
std::vector<std::uint8_t> x_connection_setup(const std::optional<XAuthorization>& authorization);

} // namespace vordel::platform
