#pragma once

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace vordel::testing {

// A pseudo-terminal pair: the tests play the terminal on the main side and
// hand the other side to the code under test.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        main_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (main_ >= 0 && grantpt(main_) == 0 && unlockpt(main_) == 0) {
            side_ = ::open(ptsname(main_), O_RDWR | O_NOCTTY);
        }
    }
    ~PseudoTerminal()
    {
        ::close(side_);
        ::close(main_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool opened() const { return side_ >= 0; }
    int side() const { return side_; }

    void type(std::string_view bytes) const
    {
        [[maybe_unused]] const ssize_t put = ::write(main_, bytes.data(), bytes.size());
    }
    // What the side wrote so far.
    std::string shown() const
    {
        std::string bytes;
        pollfd ready { main_, POLLIN, 0 };
        while (::poll(&ready, 1, 50) > 0 && (ready.revents & POLLIN) != 0) {
            char chunk[4096];
            const ssize_t got = ::read(main_, chunk, sizeof chunk);
            if (got <= 0) {
                break;
            }
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        return bytes;
    }
    termios modes() const
    {
        termios now {};
        tcgetattr(side_, &now);
        return now;
    }

private:
    int main_ { -1 };
    int side_ { -1 };
};

inline bool same_modes(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag
        && a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// Runs a part of a test in a child process of its own, as the terminal
// guard and its signal handlers are the process's; its exit status says
// how it went.
inline pid_t start_child(const std::function<int()>& part)
{
    const pid_t child = fork();
    if (child == 0) {
        std::_Exit(part());
    }
    return child;
}

// A child's exit status once it has ended; -1 when a signal ended it.
inline int exit_status(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vordel::testing
