#include "platform/terminal/terminal_host.h"

#include "platform/code_page_437.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/wake_up.h"
#include "platform/terminal/multiplexer.h"
#include "platform/terminal/terminal_description.h"
#include "platform/terminal/terminal_detection.h"
#include "platform/terminal/terminal_query.h"
#include "platform/write_all.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vordel::platform {

namespace {

using Clock = std::chrono::steady_clock;

// At most 60 frames a second while the program draws, and fewer when a
// frame is costly to make or slow to write: presenting keeps to a quarter
// of the time and of a core at most.
constexpr Clock::duration frame_interval = std::chrono::microseconds { 1'000'000 / 60 };
constexpr int frame_cost_share = 4;

// The time the process ran on its cores, chafa's drawing threads included.
Clock::duration process_time()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::seconds { now.tv_sec } + std::chrono::nanoseconds { now.tv_nsec });
}

volatile std::sig_atomic_t resized = 0;

void note_resize(int)
{
    resized = 1;
    wake_up::wake();
}

// Any size can be set on a terminal; only one a screen can have is taken.
TerminalSize size_of(int fd)
{
    winsize size {};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return TerminalSize {};
    }
    return believable_size(TerminalSize { size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel });
}

// The terminal's answers come on standard input; asked on another one,
// nobody would read them.
bool same_terminal(int screen_fd, int input_fd)
{
    struct stat screen { };
    struct stat input { };
    return fstat(screen_fd, &screen) == 0 && fstat(input_fd, &input) == 0 && S_ISCHR(screen.st_mode)
        && S_ISCHR(input.st_mode) && screen.st_rdev == input.st_rdev;
}

} // namespace

TerminalHost::TerminalHost(int fd, bool own_fd, Kind kind, PictureForm form)
    : fd_ { fd },
      own_fd_ { own_fd },
      form_ { form },
      size_ { size_of(fd) },
      picture_ { terminal_picture(
          environ, size_.width_px > 0 && size_.height_px > 0, form, describe_terminal(std::getenv("TERM"))) },
      monochrome_ { kind == Kind::mono || picture_ == TerminalPicture::none },
      output_ { picture_, monochrome_, environ, picture_symbols(form, environ) }
{
}

TerminalHost::~TerminalHost()
{
    if (own_fd_) {
        ::close(fd_);
    }
}

DisplayInfo TerminalHost::display_found()
{
    if (monochrome_) {
        return monochrome_display();
    }
    return DisplayInfo {};
}

void TerminalHost::console_echo(std::uint8_t byte)
{
    if (shown_ == nullptr) {
        std::string shown;
        append_teletype_shown(shown, byte);
        write_all(fd_, shown);
    }
}

void TerminalHost::display_take_over(const VideoMemory& display)
{
    take_over(display);
}

void TerminalHost::take_over(const VideoMemory& display)
{
    if (shown_ != nullptr) {
        return;
    }
    shown_ = &display;
    TerminalKeyboard* keys = keyboard_.terminal();
    if (keys != nullptr) {
        // Ctrl+C and the other signal keys reach the program as key
        // presses, as on the PC.
        keys->set_signal_keys(false);
        keys->take_raw_input();
        ask_terminal_abilities(*keys);
    }
    // What leaves the program's screen goes where the screen is drawn,
    // whichever descriptor the terminal's modes were changed on.
    terminal_guard::show_screen_on(fd_, output_.give_back(), output_.take_over(), output_.frame_end());
    // A wait for a key sleeps until the resize wakes it.
    wake_up::descriptor();
    struct sigaction on_resize { };
    sigemptyset(&on_resize.sa_mask);
    on_resize.sa_handler = note_resize;
    on_resize.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &on_resize, nullptr);
    size_ = current_size();
    write_all(fd_, output_.take_over());
    // A program that draws for less than a frame's time shows its screen
    // once, complete, rather than a first glimpse of it.
    next_frame_due_ = Clock::now() + frame_interval;
}

std::string_view TerminalHost::why_not_asked() const
{
    // A form the user named wins without asking; a monochrome display shows
    // no graphics; inside a multiplexer the answers would be its own.
    if (form_ != PictureForm::automatic) {
        return "a form was asked for";
    }
    if (monochrome_) {
        return "the display shows no graphics";
    }
    if (inside_multiplexer(environ)) {
        return "inside a multiplexer, whose answers would be its own";
    }
    if (!same_terminal(fd_, STDIN_FILENO)) {
        return "standard input is not the terminal the picture is drawn on";
    }
    return {};
}

std::string TerminalHost::detect()
{
    TerminalFindings found {
        .size = size_of(fd_),
        .description = describe_terminal(std::getenv("TERM")),
        .answers = std::nullopt,
        .why_not_asked = why_not_asked(),
        .form = form_,
    };
    TerminalKeyboard* keys = keyboard_.terminal();
    if (found.why_not_asked.empty() && keys != nullptr) {
        keys->take_raw_input();
        found.answers = ask_terminal(fd_, *keys, found.size);
        terminal_guard::give_back();
    }
    return detection_report(found, environ);
}

void TerminalHost::ask_terminal_abilities(TerminalKeyboard& keys)
{
    if (!why_not_asked().empty()) {
        return;
    }
    const TerminalAnswers answers = ask_terminal(fd_, keys, size_of(fd_));
    answered_cell_ = answers.cell;
    const TerminalSize size = current_size();
    const TerminalPicture picture = terminal_picture(environ, size.width_px > 0 && size.height_px > 0, form_,
        describe_terminal(std::getenv("TERM")),
        AnsweredGraphics { .kitty = answers.kitty, .sixels = answers.sixels });
    if (picture != picture_) {
        picture_ = picture;
        output_ = TerminalOutput { picture_, monochrome_, environ, picture_symbols(form_, environ) };
    }
    output_.limit_sixels(answers.sixel_limit);
}

TerminalSize TerminalHost::current_size() const
{
    return with_answered_pixels(size_of(fd_), answered_cell_);
}

bool TerminalHost::catch_up()
{
    const bool continued = terminal_guard::continued();
    const bool new_size = resized != 0;
    if (!continued && !new_size) {
        return false;
    }
    resized = 0;
    size_ = current_size();
    output_.forget();
    return shown_ != nullptr;
}

void TerminalHost::draw(const VideoMemory& display)
{
    take_over(display);
    const Clock::time_point start = Clock::now();
    const Clock::duration start_time_on_cores = process_time();
    // A terminal that went away takes nothing more; the program ends in
    // order when it sees that its keyboard went with it.
    const std::string frame = output_.frame(display, size_);
    terminal_guard::writing_frame(true);
    write_all(fd_, frame);
    terminal_guard::writing_frame(false);
    const Clock::duration cost = std::max(Clock::now() - start, process_time() - start_time_on_cores);
    next_frame_due_ = start + std::max(frame_interval, cost * frame_cost_share);
}

bool TerminalHost::display_refresh(const VideoMemory& display)
{
    // Until the program takes the terminal over, what it writes is the
    // terminal's own text; a refresh due meanwhile must not take it.
    if (shown_ == nullptr) {
        return false;
    }
    if (!catch_up() && Clock::now() < next_frame_due_) {
        return false;
    }
    draw(display);
    return true;
}

void TerminalHost::display_show(const VideoMemory& display)
{
    catch_up();
    draw(display);
}

void TerminalHost::keep_after_end(std::string_view report)
{
    // Before the take-over the report is on the terminal's own screen
    // already, and so it is on a terminal whose screen is never taken
    // (a dumb one gets plain lines).
    if (shown_ != nullptr && !output_.take_over().empty()) {
        kept_report_ = report;
    }
}

void TerminalHost::before_give_back()
{
    if (TerminalKeyboard* keys = keyboard_.terminal()) {
        keys->await_expected_reply();
    }
}

void TerminalHost::after_give_back()
{
    write_all(fd_, kept_report_);
}

void TerminalHost::follow_terminal()
{
    if (catch_up()) {
        draw(*shown_);
    }
}

} // namespace vordel::platform
