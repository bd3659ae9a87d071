/*
 * Finds out whether the X server a display name stands for responds, before a client that would
 * wait without end is let near it. The name is first parsed into candidate sockets; these are
 * tried in order, each by connecting without blocking, sending a connection setup and waiting for
 * the first byte of the reply. One deadline, fixed at the start, bounds the connecting and waiting
 * of all attempts together. Only a refused connection leads on to the next socket; a taken or
 * still pending one settles the answer.
 */
#include "platform/window/x_server_probe.h"

#include "platform/posix/file_descriptor.h"
#include "platform/window/x_authority.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace vordel::platform {

namespace {

using Clock = std::chrono::steady_clock;

// A display's port is this plus its number, so display 1 is at 6001.
constexpr std::uint16_t first_tcp_port = 6000;
constexpr std::string_view local_socket_folder = "/tmp/.X11-unix/X";

std::vector<XServerSocket> local_sockets(int display_number)
{
    const std::string name = std::string { local_socket_folder } + std::to_string(display_number);
    // Both kinds carry the same name; the abstract one comes first and is therefore tried first.
    return { { XServerSocket::Kind::local_abstract, name, 0, display_number },
        { XServerSocket::Kind::local_path, name, 0, display_number } };
}

// What every attempt of one probe shares.
struct Probe {
    Clock::time_point deadline;
    // A view of the caller's bytes, which must live as long as the probe runs.
    std::string_view authority_file;
};

int remaining_ms(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Never below 0, because poll takes a negative timeout as a wait without end.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// Waits for the events, or until the deadline; the events that came.
short wait_for(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // After a signal interrupts the wait, the time left is worked out afresh, so repeated
        // signals do not extend the deadline.
        pollfd watched { fd, events, 0 };
        const int ready = ::poll(&watched, 1, remaining_ms(deadline));
        // The result may hold an error or hang-up that was not asked for, so a closed connection
        // also ends the wait.
        if (ready > 0) {
            return watched.revents;
        }
        if (ready == 0 || errno != EINTR) {
            return 0;
        }
    }
}

// Pending means that the deadline came before the connection was either made or turned down.
enum class Connection : std::uint8_t { refused = 0, taken = 1, pending = 2 };

// Connects without blocking, until the deadline. A local server whose
// queue of new connections is full takes none until it accepts one.
Connection connect_until(int fd, const sockaddr* address, socklen_t length, Clock::time_point deadline)
{
    constexpr auto retry_interval = std::chrono::milliseconds { 10 };
    int started = ::connect(fd, address, length);
    // EAGAIN is the full queue of a local server. The poll without descriptors is just a pause,
    // and the last try comes when no more than one interval is left.
    while (started != 0 && errno == EAGAIN && Clock::now() + retry_interval < deadline) {
        ::poll(nullptr, 0, static_cast<int>(retry_interval.count()));
        started = ::connect(fd, address, length);
    }
    if (started == 0) {
        return Connection::taken;
    }
    if (errno == EAGAIN) {
        return Connection::pending;
    }
    // EINPROGRESS means the connection is being made in the background; any other error here is a
    // refusal.
    if (errno != EINPROGRESS) {
        return Connection::refused;
    }
    if (wait_for(fd, POLLOUT, deadline) == 0) {
        return Connection::pending;
    }
    // The socket becomes writable when connecting has failed as well as when it has succeeded;
    // only SO_ERROR tells which.
    int error = 0;
    socklen_t error_length = sizeof error;
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &error_length);
    return error == 0 ? Connection::taken : Connection::refused;
}

// The address an authority file's records name a server by, as the X
// library takes it from the address it connected to: this machine by its
// host name for a local socket or a loopback address, else that address.
struct AuthorityAddress {
    XAddressFamily family { XAddressFamily::local };
    std::string address;
};

AuthorityAddress this_machine()
{
    std::array<char, 256> name {};
    // One byte is held back so that the zeroed array always ends the name. If the call fails the
    // address is empty, which a wild record still matches.
    if (gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    return { XAddressFamily::local, name.data() };
}

AuthorityAddress internet_address(const char* bytes)
{
    // Takes four bytes in network order, so the first is the leading part of the address, and 127
    // there marks loopback.
    return bytes[0] == 127 ? this_machine() : AuthorityAddress { XAddressFamily::internet, { bytes, 4 } };
}

AuthorityAddress authority_address(const sockaddr* connected)
{
    if (connected->sa_family == AF_INET) {
        return internet_address(
            reinterpret_cast<const char*>(&reinterpret_cast<const sockaddr_in*>(connected)->sin_addr));
    }
    if (connected->sa_family == AF_INET6) {
        const in6_addr& address = reinterpret_cast<const sockaddr_in6*>(connected)->sin6_addr;
        const auto* bytes = reinterpret_cast<const char*>(address.s6_addr);
        // An IPv4 address mapped into IPv6 sits in the last 4 of the 16 bytes, hence the offset
        // 12; it is then treated as plain IPv4.
        if (IN6_IS_ADDR_V4MAPPED(&address)) {
            return internet_address(bytes + 12);
        }
        // IPv6 loopback falls through to the host name, as local sockets do.
        if (!IN6_IS_ADDR_LOOPBACK(&address)) {
            return { XAddressFamily::internet6, { bytes, 16 } };
        }
    }
    return this_machine();
}

// Asks for a connection's setup with the authorisation the X library would
// give, so that the server, or a forwarder in front of it (ssh), sees
// nothing amiss.
XServerAnswer ask(int fd, const sockaddr* connected, int display_number, const Probe& probe)
{
    const AuthorityAddress address = authority_address(connected);
    const std::vector<std::uint8_t> setup = x_connection_setup(
        x_authorization(probe.authority_file, address.family, address.address, display_number));
    // A setup that cannot even be sent was cut off by the server: that is
    // an answer too.
    if (::send(fd, setup.data(), setup.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(setup.size())) {
        // MSG_NOSIGNAL makes writing to a closed connection fail here instead of raising SIGPIPE,
        // which by default ends the process.
        return XServerAnswer::answers;
    }
    // A server that closes the connection makes it readable too, so it counts as answering, not as
    // silent.
    if (wait_for(fd, POLLIN, probe.deadline) == 0) {
        return XServerAnswer::silent;
    }
    // A reply's first byte says whether the setup succeeded.
    constexpr std::uint8_t setup_success = 1;
    std::uint8_t status = 0;
    // A closed connection gives 0 bytes and an error gives -1; both count as an answer without a
    // welcome. The peek leaves the byte unread in the socket.
    return ::recv(fd, &status, 1, MSG_PEEK) == 1 && status == setup_success ? XServerAnswer::welcomes
                                                                            : XServerAnswer::answers;
}

struct Attempt {
    Connection connection { Connection::refused };
    XServerReply reply {};
};

Attempt attempt_at(const sockaddr* address, socklen_t length, int display_number, const Probe& probe)
{
    // Non-blocking, so that connecting can be held to the deadline, and close-on-exec, so that a
    // program started meanwhile does not inherit the connection.
    FileDescriptor fd { ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0) };
    if (fd.get() < 0) {
        return {};
    }
    switch (connect_until(fd.get(), address, length, probe.deadline)) {
    case Connection::taken: {
        const XServerAnswer answer = ask(fd.get(), address, display_number, probe);
        if (answer == XServerAnswer::answers || answer == XServerAnswer::welcomes) {
            // Moving the descriptor into the reply keeps the connection open after this function
            // returns.
            return { Connection::taken, { answer, std::move(fd) } };
        }
        return { Connection::taken, { answer, FileDescriptor { -1 } } };
    }
    case Connection::pending:
        return { Connection::pending, { XServerAnswer::silent, FileDescriptor { -1 } } };
    case Connection::refused:
        break;
    }
    // The defaults say refused and unreachable, which lets the search go on.
    return {};
}

Attempt attempt_local(const XServerSocket& socket, const Probe& probe)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // An abstract name is told from a path by the byte 0 before it.
    const std::size_t start = socket.kind == XServerSocket::Kind::local_abstract ? 1 : 0;
    // A name that fills the array is turned down too, which leaves a path its closing zero byte.
    if (start + socket.name.size() >= sizeof address.sun_path) {
        return {};
    }
    std::memcpy(address.sun_path + start, socket.name.data(), socket.name.size());
    // The length must be exact, since every byte within it belongs to an abstract name. For
    // display 0 that is the offset plus 1 plus 17 characters.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + socket.name.size());
    return attempt_at(reinterpret_cast<const sockaddr*>(&address), length, socket.display_number, probe);
}

// The host's addresses are tried in turn.
Attempt attempt_tcp(const XServerSocket& socket, const Probe& probe)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(socket.name.c_str(), std::to_string(socket.port).c_str(), &hints, &found) != 0) {
        // A host that cannot be looked up counts as refused.
        return {};
    }
    Attempt attempt {};
    // Stops at the first address that does not refuse, even if its server then stays silent.
    for (const addrinfo* address = found; address != nullptr && attempt.connection == Connection::refused;
         address = address->ai_next) {
        attempt = attempt_at(address->ai_addr, address->ai_addrlen, socket.display_number, probe);
    }
    // Only now may the list go, as the attempts use the addresses stored in it.
    freeaddrinfo(found);
    return attempt;
}

} // namespace

std::vector<XServerSocket> x_server_sockets(std::string_view display)
{
    // The last colon is the one sought, as a bracketed IPv6 host has colons of its own.
    const std::size_t colon = display.rfind(':');
    if (display.empty() || display.front() == '/' || colon == std::string_view::npos) {
        return {};
    }
    std::string_view host = display.substr(0, colon);
    const std::string_view number_and_screen = display.substr(colon + 1);
    const char* const digits_end = number_and_screen.data() + number_and_screen.size();
    int number = -1;
    const auto [end, error] = std::from_chars(number_and_screen.data(), digits_end, number);
    // The end is compared first, so that nothing past the text is read. In "0.1" parsing stops at
    // the dot, giving display 0, and the screen is ignored; "0x" is turned down.
    const bool screen_or_nothing = end == digits_end || *end == '.';
    // The sign check is needed because from_chars accepts a minus; a name with no digits is caught
    // by the error.
    if (error != std::errc {} || number < 0 || !screen_or_nothing) {
        return {};
    }
    // "host::0" names a DECnet server.
    if (host.ends_with(':')) {
        return {};
    }
    std::string_view protocol;
    // "tcp/host" splits into protocol and host. Without a slash the protocol stays empty, and an
    // empty host or "unix" then means local sockets.
    if (const std::size_t slash = host.find('/'); slash != std::string_view::npos) {
        protocol = host.substr(0, slash);
        host = host.substr(slash + 1);
    }
    if (protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"))) {
        return local_sockets(number);
    }
    if (!protocol.empty() && protocol != "tcp" && protocol != "inet" && protocol != "inet6") {
        return {};
    }
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        // The brackets only set the address apart from the display number; the lookup needs it
        // bare.
        host = host.substr(1, host.size() - 2);
    }
    // The highest display is 65535 - 6000 = 59535; one more would overflow the 16-bit port.
    if (host.empty() || number > 0xFFFF - first_tcp_port) {
        return {};
    }
    const auto port = static_cast<std::uint16_t>(first_tcp_port + number);
    return { { XServerSocket::Kind::tcp, std::string { host }, port, number } };
}

XServerReply x_server_answer(const std::vector<XServerSocket>& sockets, std::chrono::milliseconds deadline,
    std::string_view authority_file)
{
    // The span becomes a point in time once, so a slow socket uses up the time of those after it.
    const Probe probe { Clock::now() + deadline, authority_file };
    for (const XServerSocket& socket : sockets) {
        Attempt attempt = socket.kind == XServerSocket::Kind::tcp ? attempt_tcp(socket, probe)
                                                                  : attempt_local(socket, probe);
        if (attempt.connection != Connection::refused) {
            return std::move(attempt.reply);
        }
    }
    // Reached when every socket refused or the list was empty; the default reply is unreachable.
    return {};
}

} // namespace vordel::platform
