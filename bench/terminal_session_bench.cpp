// The terminal host as a user meets it, measured on a pseudo-terminal that
// plays the terminal: the time from the start to the first complete frame,
// the share of a core the program takes while it waits for a key, and the
// bytes a whole redraw and an unchanged screen cost.
//   vordel_terminal_session_bench VORDEL [TERM [COLORTERM]]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds quiet_after_frame { 300 };
constexpr std::chrono::seconds waiting_time { 5 };

struct Reading {
    std::size_t bytes { 0 };
    std::size_t frames { 0 };
    Clock::time_point last_byte {};
};

// Reads what the program writes until the deadline, or until it has been
// quiet for so long after writing something.
Reading read_until(int terminal, Clock::time_point deadline, std::chrono::milliseconds quiet = {})
{
    Reading reading;
    std::string tail;
    for (;;) {
        const auto now = Clock::now();
        if (now >= deadline) {
            return reading;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        pollfd ready { terminal, POLLIN, 0 };
        const auto wait = quiet.count() > 0 ? std::min(quiet, left) : left;
        if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
            if (reading.bytes > 0 && quiet.count() > 0) {
                return reading;
            }
            continue;
        }
        char chunk[65536];
        const ssize_t got = read(terminal, chunk, sizeof chunk);
        if (got <= 0) {
            return reading;
        }
        reading.last_byte = Clock::now();
        reading.bytes += static_cast<std::size_t>(got);
        // Each frame is one synchronised update.
        tail.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t at = tail.find("\x1b[?2026h"); at != std::string::npos;
             at = tail.find("\x1b[?2026h", at + 1)) {
            ++reading.frames;
        }
        tail.erase(0, tail.size() > 8 ? tail.size() - 8 : 0);
    }
}

// Nanoseconds the process has run on a core.
long long cpu_ns(pid_t process)
{
    std::ifstream schedule { "/proc/" + std::to_string(process) + "/schedstat" };
    long long ns = -1;
    schedule >> ns;
    return ns;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s VORDEL [TERM [COLORTERM]]\n", argv[0]);
        return 2;
    }
    const char* term = argc > 2 ? argv[2] : "xterm-256color";
    const char* colour_term = argc > 3 ? argv[3] : "truecolor";
    winsize size {};
    size.ws_col = 120;
    size.ws_row = 40;
    // Cells of 10 x 20 pixels, as a terminal with pixel graphics tells them.
    size.ws_xpixel = 1200;
    size.ws_ypixel = 800;
    int terminal = -1;
    const auto start = Clock::now();
    const pid_t program = forkpty(&terminal, nullptr, nullptr, &size);
    if (program == 0) {
        setenv("VORDEL_DISPLAY", "terminal", 1);
        setenv("TERM", term, 1);
        setenv("COLORTERM", colour_term, 1);
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    if (program < 0) {
        std::perror("forkpty");
        return 1;
    }

    const Reading first = read_until(terminal, start + std::chrono::seconds { 10 }, quiet_after_frame);
    const auto first_frame_ms = std::chrono::duration<double, std::milli>(first.last_byte - start).count();

    const long long cpu_before = cpu_ns(program);
    const auto wait_start = Clock::now();
    const Reading idle = read_until(terminal, wait_start + waiting_time);
    const long long cpu_after = cpu_ns(program);
    const double waited_ns = std::chrono::duration<double, std::nano>(Clock::now() - wait_start).count();

    // A continue after a stop draws the whole screen again.
    kill(program, SIGCONT);
    const Reading redraw = read_until(terminal, Clock::now() + std::chrono::seconds { 5 }, quiet_after_frame);

    const char key = 'x';
    [[maybe_unused]] const ssize_t typed = write(terminal, &key, 1);
    read_until(terminal, Clock::now() + std::chrono::seconds { 5 }, quiet_after_frame);
    int status = 0;
    waitpid(program, &status, 0);

    std::printf("terminal:                      %s, COLORTERM=%s, 120 x 40\n", term, colour_term);
    std::printf("start to first complete frame: %.1f ms (%zu frames, %zu bytes)\n", first_frame_ms,
        first.frames, first.bytes);
    std::printf("CPU while waiting %lld s:       %.2f %% of one core\n",
        static_cast<long long>(waiting_time.count()),
        100.0 * static_cast<double>(cpu_after - cpu_before) / waited_ns);
    std::printf("bytes while waiting:           %zu (unchanged screen)\n", idle.bytes);
    std::printf("bytes for a whole redraw:      %zu\n", redraw.bytes);
    std::printf("exit status after a key:       %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
