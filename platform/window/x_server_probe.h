#pragma once

#include "platform/posix/file_descriptor.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vordel::platform {

// A socket an X display server may listen on.
struct XServerSocket {
    enum class Kind : std::uint8_t {
        local_abstract = 0, // a local socket in the abstract namespace
        local_path = 1, // a local socket in the file system
        tcp = 2,
    };
    Kind kind { Kind::local_path };
    std::string name; // the local socket's name, or the TCP host
    std::uint16_t port { 0 }; // TCP only
    int display_number { 0 };

    friend bool operator==(const XServerSocket&, const XServerSocket&) = default;
};

// The sockets a display name ([protocol/][host]:display[.screen], the form
// of DISPLAY) stands for, in the order the X library tries them; none for
// a name of another form, which is left to the X library alone.
std::vector<XServerSocket> x_server_sockets(std::string_view display);

enum class XServerAnswer : std::uint8_t {
    answers = 0, // it refused a connection's setup, or closed it
    silent = 1, // it took the connection, or is still taking it, but said nothing in time
    unreachable = 2, // no socket took a connection: the X library will say why
    welcomes = 3, // it accepted the setup: the X library will be let in too
};

struct XServerReply {
    XServerAnswer answer { XServerAnswer::unreachable };
    // The connection that was answered, open, for the caller to hold until
    // the X library has made its own: a server that had no other client
    // would reset itself when it closed, and keep the X library waiting
    // while it does. Empty unless the server answered or welcomed.
    FileDescriptor connection { -1 };
};

// Asks the first of the sockets that takes a connection for a connection's
// setup, with the authorisation from the authority file's bytes that the X
// library would give, and waits for the reply until the deadline. Any reply
// counts, a refusal too: the server is there; an acceptance says more. A server that takes
// connections and never answers would hold the X library, which waits
// without end, for ever. A TCP host's name is looked up without a deadline,
// as the X library looks it up.
XServerReply x_server_answer(const std::vector<XServerSocket>& sockets, std::chrono::milliseconds deadline,
    std::string_view authority_file);

} // namespace vordel::platform
