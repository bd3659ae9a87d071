/*
 * Runs the X server probe against servers played inside the test process. One test turns display
 * names into the sockets to try; the others hand socket addresses to x_server_answer and check the
 * verdict: unreachable, silent, answers or welcomes. The fixture supplies a fresh folder for
 * socket files, and FakeServer's thread shares the last setup and the held connection with the
 * test under one mutex. That thread records what it received before it replies, so a test may
 * inspect it as soon as the probe returns.
 */
#include "platform/window/authority_record.h"
#include "platform/window/x_authority.h"
#include "platform/window/x_server_probe.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vordel::platform {
namespace {

using Kind = XServerSocket::Kind;

// A TCP display is port 6000 plus its number, so localhost:10 is 6010 and host:59535 is 65535, the
// last port; 59536 would not fit in 16 bits and gives no sockets. A screen suffix such as .1 is
// dropped, and a host after unix/ is ignored.
TEST(XServerProbe, ADisplayNameStandsForTheSocketsTheXLibraryTries)
{
    // The abstract name comes before the path, with the same text. The order matters, as the probe
    // asks the first socket that connects. Local sockets have port 0 but keep the display number,
    // which is needed to select the cookie.
    const std::vector<XServerSocket> local_0 {
        { Kind::local_abstract, "/tmp/.X11-unix/X0", 0, 0 },
        { Kind::local_path, "/tmp/.X11-unix/X0", 0, 0 },
    };
    const std::vector<XServerSocket> local_12 {
        { Kind::local_abstract, "/tmp/.X11-unix/X12", 0, 12 },
        { Kind::local_path, "/tmp/.X11-unix/X12", 0, 12 },
    };
    struct Case {
        const char* display;
        std::vector<XServerSocket> sockets;
    } const cases[] = {
        { ":0", local_0 },
        { ":0.0", local_0 },
        { ":12.1", local_12 },
        { "unix:12", local_12 },
        { "unix/:12", local_12 },
        { "unix/host:12.0", local_12 },
        { "localhost:10.0", { { Kind::tcp, "localhost", 6010, 10 } } },
        { "tcp/192.0.2.7:2", { { Kind::tcp, "192.0.2.7", 6002, 2 } } },
        { "inet6/[::1]:1", { { Kind::tcp, "::1", 6001, 1 } } },
        { "[::1]:1", { { Kind::tcp, "::1", 6001, 1 } } },
        { "host:59535", { { Kind::tcp, "host", 65535, 59535 } } },
        // Forms the X library alone knows what to do with.
        { "", {} },
        { "0", {} },
        { ":", {} },
        { ":x", {} },
        { ":1x", {} },
        { ":-1", {} },
        { "host:59536", {} },
        { "decnet::0", {} },
        { "/tmp/launch-a1b2/org.xquartz:0", {} },
        { "other/host:0", {} },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.display);
        EXPECT_EQ(x_server_sockets(one.display), one.sockets);
    }
}

// Display servers played by the test: a socket that takes connections
// (queued by the system, so that no one need accept them) and, when asked
// to, a thread that reads each connection's setup, keeps the last, and
// answers it or cuts it off, or answers it and keeps the connection.
class FakeServer {
public:
    // How serve() treats a connection once its setup is read. With none no thread is started, so
    // connections stay in the listener's queue.
    enum class Reply : std::uint8_t {
        none = 0,
        failed_setup = 1,
        hang_up = 2,
        failed_setup_held = 3,
        success = 4
    };

    FakeServer(XServerSocket::Kind kind, const std::string& name, Reply reply) : reply_ { reply }
    {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // An abstract address starts with a zero byte, already there from the zeroed struct, and
        // its name follows at offset 1.
        const std::size_t start = kind == XServerSocket::Kind::local_abstract ? 1 : 0;
        std::memcpy(address.sun_path + start, name.data(), name.size());
        // The length ends at the name's last byte. In an abstract address every byte counted
        // belongs to the name, so counting the whole of sun_path would bind a different one.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + name.size());
        listening_ = ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) == 0
            && ::listen(listener_, 4) == 0;
        // Started last, when the listener and the members the thread uses are ready.
        if (listening_ && reply_ != Reply::none) {
            server_ = std::thread([this] { serve(); });
        }
    }
    // Shutting the listener down wakes the thread from accept(), which then fails and ends
    // serve(). The descriptors are closed only after the join, so the thread cannot use a number
    // that has been closed or reused, and held_client_ can be read without the lock.
    ~FakeServer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        if (server_.joinable()) {
            server_.join();
        }
        ::close(listener_);
        if (held_client_ >= 0) {
            ::close(held_client_);
        }
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    bool listening() const { return listening_; }
    std::vector<std::uint8_t> last_setup() const
    {
        // Copies under the lock because serve() may be replacing the vector.
        const std::lock_guard lock { mutex_ };
        return last_setup_;
    }
    // Whether the connection answered and held was closed by the other
    // side within the time given (reset, when the reply was left unread).
    bool held_connection_closed(std::chrono::milliseconds within) const
    {
        int client = -1;
        {
            // Takes the descriptor and lets go of the lock, so the wait below does not hold up
            // serve().
            const std::lock_guard lock { mutex_ };
            client = held_client_;
        }
        pollfd watched { client, POLLIN, 0 };
        char byte = 0;
        // Readable with nothing to read means the other side has gone: recv gives 0 for an orderly
        // close and -1 for a reset. Having no held client and running out of time both count as
        // not closed.
        return client >= 0 && ::poll(&watched, 1, static_cast<int>(within.count())) == 1
            && ::recv(client, &byte, 1, MSG_DONTWAIT) <= 0;
    }

private:
    // Rounds up to a multiple of four, as X pads the name and data: 18 becomes 20, 16 stays 16 and
    // 0 stays 0.
    static std::size_t padded(std::size_t length) { return (length + 3) / 4 * 4; }

    // Handles one connection at a time until accept() fails. It reads the setup, stores it, then
    // replies, in that order: the probe can return once it sees the reply, so anything stored
    // later could be missed by the test.
    void serve()
    {
        for (;;) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            std::vector<std::uint8_t> setup(12);
            // MSG_WAITALL gathers the fixed 12-byte head even if it arrives in pieces; the head
            // says how much follows.
            if (::recv(client, setup.data(), setup.size(), MSG_WAITALL) == 12) {
                // Low byte first, matching the 'l' byte order that x_connection_setup declares.
                // Lengths 18 and 16 give 12 + 20 + 16 = 48 bytes in all.
                const std::size_t name_length = setup[6] | (setup[7] << 8U);
                const std::size_t data_length = setup[8] | (setup[9] << 8U);
                setup.resize(12 + padded(name_length) + padded(data_length));
                if (setup.size() > 12) {
                    [[maybe_unused]] const ssize_t got
                        = ::recv(client, setup.data() + 12, setup.size() - 12, MSG_WAITALL);
                }
            }
            {
                const std::lock_guard lock { mutex_ };
                last_setup_ = setup;
            }
            // Kept before the reply goes out, so held_connection_closed() finds the descriptor as
            // soon as the probe is back.
            if (reply_ == Reply::failed_setup_held) {
                const std::lock_guard lock { mutex_ };
                held_client_ = client;
            }
            if (reply_ == Reply::failed_setup || reply_ == Reply::failed_setup_held) {
                // Failed, with a reason of no length: the least a server says.
                constexpr std::array<char, 8> failed { 0, 0, 11, 0, 0, 0, 0, 0 };
                // MSG_NOSIGNAL turns a write to a probe that has hung up into an error instead of
                // a SIGPIPE that would end the test program.
                [[maybe_unused]] const ssize_t put
                    = ::send(client, failed.data(), failed.size(), MSG_NOSIGNAL);
            }
            if (reply_ == Reply::success) {
                // The head of an accepted setup: all the probe reads of it.
                constexpr std::array<char, 8> success { 1, 0, 11, 0, 0, 0, 0, 0 };
                [[maybe_unused]] const ssize_t put
                    = ::send(client, success.data(), success.size(), MSG_NOSIGNAL);
            }
            // For hang_up this close is the whole answer. A held client stays open until the
            // destructor.
            if (reply_ != Reply::failed_setup_held) {
                ::close(client);
            }
        }
    }

    Reply reply_ { Reply::none };
    int listener_ { -1 };
    bool listening_ { false };
    mutable std::mutex mutex_;
    std::vector<std::uint8_t> last_setup_;
    int held_client_ { -1 };
    std::thread server_;
};

// A TCP port on this machine, listened on or not; 0 when none can be had.
class LocalPort {
public:
    // With no, the port is bound but refuses connections, and being bound it is kept from other
    // programs meanwhile.
    enum class Listen : std::uint8_t { no = 0, yes = 1 };

    explicit LocalPort(Listen listen)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in the address is still 0, so the system picks a free one and getsockname()
        // reads back which. If any step fails port_ stays 0, which the tests check for.
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0
            || (listen == Listen::yes && ::listen(fd_, 4) != 0)) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~LocalPort() { ::close(fd_); }
    LocalPort(const LocalPort&) = delete;
    LocalPort& operator=(const LocalPort&) = delete;

    std::uint16_t port() const { return port_; }

private:
    int fd_ { -1 };
    std::uint16_t port_ { 0 };
};

// SetUp and TearDown run around each test, so one test's socket files do not meet another's.
class XServerProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's in place, which is why the string is copied
        // to folder only afterwards.
        std::string pattern = ::testing::TempDir() + "x_server_probe_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // Lists the socket files the tests create. A new name must be added here, since rmdir
        // removes only an empty folder; abstract sockets leave no file.
        for (const std::string& name :
            { path("answers"), path("silent"), path("hangs_up"), path("welcomes") }) {
            ::unlink(name.c_str());
        }
        ::rmdir(folder.c_str());
    }

    std::string path(const char* name) const { return folder + "/" + name; }
    // A name in the abstract namespace no other test run uses.
    std::string abstract_name(const char* name) const { return folder + "/abstract/" + name; }

    std::string folder;
};

// How long the probe may wait for a reply. A verdict of silent has to be waited for, so a longer
// value slows the tests that expect it.
constexpr std::chrono::milliseconds deadline { 200 };

// Passes no authority data and drops the reply, connection included, once its verdict is read.
XServerAnswer answer(const std::vector<XServerSocket>& sockets)
{
    return x_server_answer(sockets, deadline, {}).answer;
}

TEST_F(XServerProbeTest, AServerThatTakesTheConnectionButNeverAnswersIsSilent)
{
    const FakeServer server { Kind::local_path, path("silent"), FakeServer::Reply::none };
    const LocalPort tcp { LocalPort::Listen::yes };
    ASSERT_TRUE(server.listening());
    ASSERT_NE(tcp.port(), 0);
    EXPECT_EQ(answer({ { Kind::local_path, path("silent"), 0, 0 } }), XServerAnswer::silent);
    EXPECT_EQ(answer({ { Kind::tcp, "127.0.0.1", tcp.port(), 0 } }), XServerAnswer::silent);
}

// FakeServer's first byte is 1 for an accepted setup and 0 for a refusal. A refusal, or an end
// without any byte, still shows a live server, so both count as an answer.
TEST_F(XServerProbeTest, AnyReplyIsAnAnswerARefusalAndAHangUpTooAndAnAcceptanceAWelcome)
{
    const FakeServer refuses { Kind::local_path, path("answers"), FakeServer::Reply::failed_setup };
    const FakeServer hangs_up { Kind::local_path, path("hangs_up"), FakeServer::Reply::hang_up };
    const FakeServer welcomes { Kind::local_path, path("welcomes"), FakeServer::Reply::success };
    ASSERT_TRUE(refuses.listening() && hangs_up.listening() && welcomes.listening());
    EXPECT_EQ(answer({ { Kind::local_path, path("answers"), 0, 0 } }), XServerAnswer::answers);
    EXPECT_EQ(answer({ { Kind::local_path, path("hangs_up"), 0, 0 } }), XServerAnswer::answers);
    EXPECT_EQ(answer({ { Kind::local_path, path("welcomes"), 0, 0 } }), XServerAnswer::welcomes);
}

// A server whose only client the probe was would reset itself as the probe
// hung up, and keep the X library waiting meanwhile: the connection it
// answered is handed back open, to be closed once the X library has its own.
TEST_F(XServerProbeTest, TheConnectionAnsweredIsHandedBackOpen)
{
    const FakeServer server { Kind::local_path, path("answers"), FakeServer::Reply::failed_setup_held };
    const FakeServer silent { Kind::local_path, path("silent"), FakeServer::Reply::none };
    ASSERT_TRUE(server.listening() && silent.listening());
    XServerReply reply = x_server_answer({ { Kind::local_path, path("answers"), 0, 0 } }, deadline, {});
    EXPECT_EQ(reply.answer, XServerAnswer::answers);
    // Still open after 50 ms, so the probe did not close it on returning.
    EXPECT_FALSE(server.held_connection_closed(std::chrono::milliseconds { 50 }));
    // Replacing the descriptor closes the old one. The 5 seconds below are an upper bound, as poll
    // returns as soon as the close arrives.
    reply.connection = FileDescriptor { -1 };
    EXPECT_TRUE(server.held_connection_closed(std::chrono::seconds { 5 }));
    // A server that does not answer is not held.
    EXPECT_LT(
        x_server_answer({ { Kind::local_path, path("silent"), 0, 0 } }, deadline, {}).connection.get(), 0);
}

TEST_F(XServerProbeTest, TheFirstSocketThatTakesTheConnectionIsAsked)
{
    const FakeServer silent { Kind::local_abstract, abstract_name("silent"), FakeServer::Reply::none };
    const FakeServer answers { Kind::local_path, path("answers"), FakeServer::Reply::failed_setup };
    ASSERT_TRUE(silent.listening() && answers.listening());
    const XServerSocket nobody { Kind::local_path, path("nobody"), 0, 0 };
    const XServerSocket silent_socket { Kind::local_abstract, abstract_name("silent"), 0, 0 };
    const XServerSocket answering_socket { Kind::local_path, path("answers"), 0, 0 };

    // The missing path is skipped in both lists. After that the order decides: once the silent
    // socket has taken the connection, the answering one behind it does not change the verdict.
    EXPECT_EQ(answer({ nobody, answering_socket, silent_socket }), XServerAnswer::answers);
    EXPECT_EQ(answer({ nobody, silent_socket, answering_socket }), XServerAnswer::silent);
}

TEST_F(XServerProbeTest, NoSocketThatTakesAConnectionLeavesTheVerdictToTheXLibrary)
{
    const LocalPort closed { LocalPort::Listen::no };
    ASSERT_NE(closed.port(), 0);
    // Three ways to get no connection: a path with no file, an abstract name nobody bound, and a
    // port bound without listening. An empty list counts the same.
    EXPECT_EQ(answer({ { Kind::local_path, path("nobody"), 0, 0 },
                  { Kind::local_abstract, abstract_name("nobody"), 0, 0 },
                  { Kind::tcp, "127.0.0.1", closed.port(), 0 } }),
        XServerAnswer::unreachable);
    EXPECT_EQ(answer({}), XServerAnswer::unreachable);
}

TEST_F(XServerProbeTest, TheSetupCarriesTheCookieTheXLibraryWouldShowThisMachinesServer)
{
    const FakeServer server { Kind::local_path, path("answers"), FakeServer::Reply::failed_setup };
    ASSERT_TRUE(server.listening());
    std::array<char, 256> host {};
    // Passing one byte less than the zeroed buffer holds keeps the name terminated.
    ASSERT_EQ(gethostname(host.data(), host.size() - 1), 0);
    const std::string cookie(16, '\x5A');
    // The record for another host comes first, so the right cookie is found only if the address is
    // compared. Family 256 with this machine's host name is what a local socket matches, and the
    // display "7" must equal the socket's display field, as the path holds no number to go by.
    const std::string authority
        = authority_record(256, "elsewhere", "7", "MIT-MAGIC-COOKIE-1", "0123456789abcdef")
        + authority_record(256, host.data(), "7", "MIT-MAGIC-COOKIE-1", cookie);

    EXPECT_EQ(x_server_answer({ { Kind::local_path, path("answers"), 0, 7 } }, deadline, authority).answer,
        XServerAnswer::answers);
    // Comparing with x_connection_setup's own output checks which cookie was chosen, not how the
    // request is laid out.
    EXPECT_EQ(server.last_setup(), x_connection_setup(XAuthorization { "MIT-MAGIC-COOKIE-1", cookie }));
}

} // namespace
} // namespace vordel::platform
