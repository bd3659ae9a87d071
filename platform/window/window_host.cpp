#include "platform/window/window_host.h"

#include "platform/message.h"
#include "platform/posix/console_keyboard.h"
#include "platform/posix/terminal_guard.h"
#include "platform/render.h"
#include "platform/steady_clock.h"
#include "platform/window/sdl_key_table.h"
#include "platform/window/window_exits.h"
#include "platform/window/window_snapshot_name.h"
#include "platform/window/x_authority.h"
#include "platform/window/x_server_probe.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace vordel::platform {

namespace {

constexpr const char* window_title = "vordel";

// How long the title says where a snapshot went: long enough to read a path.
constexpr std::uint64_t title_message_ms = 4000;

// While the program draws, a new frame at most this often (about 60 a
// second): more would cost drawing time and show nothing more.
constexpr std::uint64_t frame_interval_ms = 16;

// A program that draws its screen for longer than this is shown drawing it;
// a quicker one is shown once, complete.
constexpr std::chrono::milliseconds first_frame_wait { 100 };

bool named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The X library waits for its server's first answer without end; one that
// has not answered in this time is taken for absent. A server across the
// world answers in well under a second.
constexpr std::chrono::milliseconds x_server_deadline { 2000 };

// What the probe of the session's display server found.
struct ProbedServer {
    // The connection it answered on, held until SDL has its own
    // (x_server_probe.h).
    FileDescriptor connection { -1 };
    bool welcomed { false }; // it let the connection in: so will it SDL's
};

// Whether the X server DISPLAY names can be tried: it answers, or the X
// library will say itself why it cannot be reached.
bool x_server_answers(ProbedServer& probed)
{
    XServerReply reply
        = x_server_answer(x_server_sockets(std::getenv("DISPLAY")), x_server_deadline, x_authority_file());
    probed.connection = std::move(reply.connection);
    probed.welcomed = reply.answer == XServerAnswer::welcomes;
    return reply.answer != XServerAnswer::silent;
}

struct DisplayServer {
    const char* variable; // names the server in the session
    const char* sdl_driver;
    bool (*answers)(ProbedServer& probed); // none: taken on trust
};

// In SDL's own order of preference.
constexpr DisplayServer display_servers[] = {
    { "DISPLAY", "x11", x_server_answers },
    { "WAYLAND_DISPLAY", "wayland", nullptr },
};

// The SDL video drivers of the display servers the session names and that
// answer. SDL's other drivers show nothing to anyone (offscreen, dummy) or
// take the machine's own screen from its console, which is not where a user
// asking for a window looks.
std::string session_video_drivers(ProbedServer& probed)
{
    std::string drivers;
    for (const DisplayServer& server : display_servers) {
        if (named(server.variable) && (server.answers == nullptr || server.answers(probed))) {
            drivers += (drivers.empty() ? "" : ",");
            drivers += server.sdl_driver;
        }
    }
    return drivers;
}

// From making the window on, a lost server ends the run in one line.
void end_on_lost_x_server()
{
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver != nullptr && std::string_view { driver } == "x11") {
        window_exits::end_on_lost_x_server();
    }
}

bool session_names_a_display_server()
{
    return std::ranges::any_of(
        display_servers, [](const DisplayServer& server) { return named(server.variable); });
}

} // namespace

void WindowHost::SdlDeleter::operator()(SDL_Window* window) const
{
    SDL_DestroyWindow(window);
}
void WindowHost::SdlDeleter::operator()(SDL_Renderer* renderer) const
{
    SDL_DestroyRenderer(renderer);
}
void WindowHost::SdlDeleter::operator()(SDL_Texture* texture) const
{
    SDL_DestroyTexture(texture);
}

std::unique_ptr<WindowHost> WindowHost::create(WindowRequest& request)
{
    // Signals belong to the run time's break checking and to the terminal
    // guard; SDL's handlers would turn SIGINT and SIGTERM into a closed window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A picture that waits for a key may wait for hours; the screen saver
    // may come meanwhile.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Some virtual X servers' XRandR answers trip SDL up; a window and desktop
    // full screen need no display modes, so SDL does without XRandR.
    SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
    // SDL's own renderer: the frame is small, so scaling it costs a few
    // milliseconds even for a large screen, and it needs no graphics driver,
    // which takes longer to start than the whole program and is often
    // missing on a remote display. A renderer the user names for SDL
    // (SDL_RENDER_DRIVER) still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window system's input method reads the locale's whole compose
    // table (thousands of sequences) as it starts, which took a third of its
    // start; keys are read by their place on the keyboard and no text is
    // composed, so it is given an empty table. Nothing else of the process
    // reads it.
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    // Without a session bus, SDL's D-Bus library would have one started
    // (dbus-launch) for the input method and the screen saver's inhibition,
    // neither of which the window uses: the screen saver is allowed, and no
    // text is composed. It is told there is none.
    if (!named("DBUS_SESSION_BUS_ADDRESS")) {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
    ProbedServer probed;
    // A video driver the user names for SDL is theirs to choose.
    if (!named("SDL_VIDEODRIVER")) {
        const std::string drivers = session_video_drivers(probed);
        if (drivers.empty()) {
            // The reason for whoever asks SDL why there is no window.
            if (session_names_a_display_server()) {
                SDL_SetError("the display server %s does not answer", std::getenv("DISPLAY"));
                request.server_silent = true;
            } else {
                SDL_SetError("no display server (DISPLAY is not set)");
            }
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    std::unique_ptr<WindowHost> host;
    if (probed.welcomed) {
        // SDL's start all but surely succeeds where the X server let the
        // probe in (SDL tries X first), so the choice of host need not wait
        // for it: it runs while the program draws its first screen.
        host.reset(new WindowHost { request.options });
        host->probe_connection_ = std::move(probed.connection);
        host->start_
            = std::make_unique<WindowStart>([starting = host.get()] { starting->start_beside_program(); });
    } else {
        // A start that may fail decides the choice of host first.
        const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
        probed.connection = FileDescriptor { -1 };
        if (!started) {
            return nullptr;
        }
        end_on_lost_x_server();
        host.reset(new WindowHost { request.options });
        if (!host->open_hidden()) {
            return nullptr;
        }
    }
    // The window's libraries may end the process themselves, past the run's
    // own ways out; the terminal is given back then too.
    window_exits::give_terminal_back_at_exit();
    // The keys come from the window: what is typed in a terminal the run
    // was started from goes nowhere, not to the shell after it.
    take_unread_console_input();
    return host;
}

WindowHost::WindowHost(WindowOptions options) : options_ { std::move(options) }
{
    if (options_.keys_from_window) {
        streams_.take_console_from_host();
    }
}

void WindowHost::start_beside_program()
{
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    probe_connection_ = FileDescriptor { -1 };
    if (started) {
        end_on_lost_x_server();
    }
    if (!started || !open_hidden()) {
        start_failure_ = SDL_GetError();
    }
    // SDL frees what it keeps for a thread (its last error) only for the
    // threads it made itself.
    SDL_TLSCleanup();
}

bool WindowHost::started()
{
    if (start_ != nullptr && !start_->done()) {
        return false;
    }
    wait_started();
    return true;
}

void WindowHost::wait_started()
{
    if (start_ == nullptr) {
        return;
    }
    start_.reset();
    if (!renderer_) {
        // Nothing can show the screen or give a key any more: the run ends
        // at its next look at the keyboard, as when the window is closed.
        say("no window: the window system gives none (" + start_failure_ + ")");
        closed_ = true;
    }
}

WindowHost::~WindowHost()
{
    wait_started();
    input_watch_.reset();
    close_window();
    SDL_Quit();
}

bool WindowHost::open_hidden()
{
    SDL_Rect usable { 0, 0, 0, 0 };
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = { 0, 0, 0, 0 };
    }
    const PixelSize size = default_window_size({ usable.w, usable.h });
    window_.reset(SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
        size.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window_) {
        SDL_SetWindowMinimumSize(window_.get(), minimum_window_size.width, minimum_window_size.height);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    }
    if (!renderer_) {
        return false;
    }
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(renderer_.get(), &info);
    texture_limit_ = { info.max_texture_width, info.max_texture_height };
    // Keys are read by their place on the keyboard; composing characters
    // through an input method would only hold them back.
    SDL_StopTextInput();
    return true;
}

void WindowHost::close_window()
{
    picture_texture_.reset();
    renderer_.reset();
    window_.reset();
}

void WindowHost::display_take_over(const VideoMemory& display)
{
    if (shown_ == nullptr) {
        shown_ = &display;
        taken_over_at_ = std::chrono::steady_clock::now();
    }
}

bool WindowHost::display_refresh(const VideoMemory& display)
{
    // Until the window system has started, the screen waits in memory.
    if (!started()) {
        return false;
    }
    pump_events();
    if (!can_draw()) {
        return true;
    }
    // The window appears with the complete screen, at the program's first
    // wait, unless the program draws for longer than a person waits for a
    // window; from then on it keeps to its frame rate.
    const bool due = window_shown_ ? SDL_GetTicks64() - last_frame_ms_ >= frame_interval_ms
                                   : std::chrono::steady_clock::now() - taken_over_at_ >= first_frame_wait;
    if (!due) {
        return false;
    }
    draw(display);
    return true;
}

void WindowHost::display_show(const VideoMemory& display)
{
    pump_events();
    if (can_draw()) {
        draw(display);
    }
}

void WindowHost::show_for_keys()
{
    wait_started();
    if (attached_ != nullptr) {
        display_take_over(*attached_);
    }
    if (!window_shown_ && can_draw()) {
        draw(*shown_);
    }
}

// A poll that finds no key sleeps until the window's next event: the
// program polls again at once, so a key pressed meanwhile is answered
// without delay, and a program that only waits for a key costs nothing.
std::optional<KeyCode> WindowHost::next_key()
{
    show_for_keys();
    pump_events();
    if (keys_.empty() && !closed_) {
        wait_for_event();
    }
    return take_oldest_key();
}

// While a paced drawing waits the window lives on: its events are handled
// as they come (keys kept for the program, a resize redrawn), and the
// finishing chord or the window's close ends the wait and the pacing.
PaceWait WindowHost::idle_until(std::uint64_t deadline_ns)
{
    pump_events();
    for (std::uint64_t now = steady_now_ns(); now < deadline_ns && !finish_asked_ && !closed_;
         now = steady_now_ns()) {
        constexpr std::uint64_t ns_per_ms = 1'000'000;
        SDL_Event event {};
        if (SDL_WaitEventTimeout(&event, static_cast<int>((deadline_ns - now + ns_per_ms - 1) / ns_per_ms))
            == 1) {
            handle(event);
            pump_events();
        }
    }
    const bool finish = std::exchange(finish_asked_, false) || closed_;
    return finish ? PaceWait::finish : PaceWait::deadline;
}

void WindowHost::discard_keys()
{
    pump_events();
    keys_.clear();
}

std::optional<KeyCode> WindowHost::wait_key()
{
    show_for_keys();
    pump_events();
    while (keys_.empty() && !closed_) {
        wait_for_event();
    }
    return take_oldest_key();
}

std::optional<KeyCode> WindowHost::take_oldest_key()
{
    if (keys_.empty()) {
        return std::nullopt;
    }
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
}

void WindowHost::process_exit(std::uint8_t status, std::string_view said_after_give_back)
{
    // A start under way is let finish: it has shown nothing, and the
    // process must not end under it.
    wait_started();
    // The window goes at once. The rest of SDL ends with the process: quitting
    // it would only unload the X libraries a moment earlier, leaving what they
    // keep to look lost to a leak checker.
    close_window();
    PosixProcess::process_exit(status, said_after_give_back);
}

void WindowHost::wait_for_event(int most_ms)
{
    int wait_ms = most_ms;
    if (title_message_until_ms_ != 0) {
        // The title's message keeps a timer: it goes when its time is up.
        const std::uint64_t now_ms = std::min(SDL_GetTicks64(), title_message_until_ms_);
        const auto title_ms = static_cast<int>(title_message_until_ms_ - now_ms);
        wait_ms = wait_ms == no_end_ms ? title_ms : std::min(wait_ms, title_ms);
    }
    SDL_Event event {};
    const bool arrived
        = (wait_ms == no_end_ms ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, wait_ms)) == 1;
    if (arrived) {
        handle(event);
    }
    pump_events();
}

void WindowHost::pump_events()
{
    wait_started();
    handle_pending_events();
    end_title_message_when_due();
    if (redraw_due_ && window_shown_ && can_draw()) {
        draw(*shown_);
    }
}

void WindowHost::handle_pending_events()
{
    SDL_Event event {};
    while (SDL_PollEvent(&event) == 1) {
        handle(event);
    }
}

void WindowHost::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        close_requested();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            close_requested();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            redraw_due_ = true;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
        redraw_due_ = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
        // The texture is gone with the device; it is made again.
        picture_texture_.reset();
        redraw_due_ = true;
        break;
    case SDL_KEYDOWN:
        handle_key(event);
        break;
    default:
        break;
    }
}

void WindowHost::close_requested()
{
    // The program ends in order, as at the end of redirected input; the
    // window goes at once, as the user asked.
    closed_ = true;
    SDL_HideWindow(window_.get());
}

PosixStreams::Waiting WindowHost::while_reading_input()
{
    show_for_keys();
    pump_events();
    if (!closed_) {
        if (!input_watch_) {
            input_watch_ = std::make_unique<InputWatch>(STDIN_FILENO, [] {
                SDL_Event woken {};
                woken.type = SDL_USEREVENT;
                SDL_PushEvent(&woken);
            });
        }
        // Without a watch the window looks at the input again each frame.
        wait_for_event(input_watch_->watch() ? no_end_ms : static_cast<int>(frame_interval_ms));
    }
    return closed_ ? PosixStreams::Waiting::give_up : PosixStreams::Waiting::go_on;
}

void WindowHost::handle_key(const SDL_Event& event)
{
    const WindowKeyPress press = window_key_press(event.key.keysym.scancode, event.key.keysym.mod);
    switch (press.command) {
    case WindowCommand::none:
        break;
    case WindowCommand::toggle_full_screen:
        // A held Alt+Enter would flicker between the two.
        if (event.key.repeat == 0) {
            toggle_full_screen();
        }
        break;
    case WindowCommand::save_snapshot:
        if (event.key.repeat == 0) {
            save_snapshot();
        }
        break;
    case WindowCommand::finish_drawing:
        finish_asked_ = true;
        break;
    }
    // A held key repeats, as the PC's typematic does.
    if (press.key) {
        keys_.push_back(*press.key);
    }
}

void WindowHost::toggle_full_screen()
{
    const bool full_screen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), full_screen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full_screen ? SDL_ENABLE : SDL_DISABLE);
    redraw_due_ = true;
}

void WindowHost::save_snapshot()
{
    if (shown_ == nullptr) {
        return;
    }
    // The screen as the PC's monitor showed it, and beside it the frame as
    // the program drew it. A failure is said at once: the window, not the
    // terminal, shows the screen, and the run goes on.
    const NewSnapshot saved = write_new_snapshot(
        *shown_, snapshot_names(options_.snapshot_folder), four_by_three_block(frame_size_));
    if (saved.failure) {
        write_message(saved.failure->line());
        return;
    }
    const std::string frame_name = frame_snapshot_name(saved.path, frame_size_.width, frame_size_.height);
    const NewSnapshot frame = write_new_snapshot(*shown_, { &frame_name, 1 });
    if (frame.failure) {
        write_message(frame.failure->line());
    }
    say("the screen is saved as " + saved.path + (frame.failure ? "" : ", its frame as " + frame.path));
    say_in_title("the screen is saved as " + saved.path);
}

void WindowHost::say_in_title(const std::string& message)
{
    SDL_SetWindowTitle(
        window_.get(), (std::string { window_title } + ": " + escaped_for_message(message)).c_str());
    title_message_until_ms_ = SDL_GetTicks64() + title_message_ms;
}

void WindowHost::end_title_message_when_due()
{
    if (title_message_until_ms_ != 0 && SDL_GetTicks64() >= title_message_until_ms_) {
        SDL_SetWindowTitle(window_.get(), window_title);
        title_message_until_ms_ = 0;
    }
}

void WindowHost::draw(const VideoMemory& display)
{
    if (!window_shown_) {
        // The window appears with its first frame.
        if (options_.full_screen) {
            toggle_full_screen();
        }
        SDL_ShowWindow(window_.get());
        SDL_RaiseWindow(window_.get());
        window_shown_ = true;
        // Appearing, the window is told that its picture is due (exposed,
        // sized); the frame drawn now answers that, so it is not drawn twice.
        handle_pending_events();
    }
    redraw_due_ = false;
    compose(display);
    last_frame_ms_ = SDL_GetTicks64();
}

void WindowHost::compose(const VideoMemory& display)
{
    const RgbImage image = render_rgb(display);
    frame_size_ = { image.width_px, image.height_px };
    PixelSize output {};
    SDL_GetRendererOutputSize(renderer_.get(), &output.width, &output.height);
    const PixelRect picture = picture_rect(output);
    // The picture is drawn at its own size, or at the renderer's largest
    // texture, which the renderer then scales the rest of the way.
    const PixelSize drawn { texture_limit_.width > 0 ? std::min(picture.width, texture_limit_.width)
                                                     : picture.width,
        texture_limit_.height > 0 ? std::min(picture.height, texture_limit_.height) : picture.height };
    if (!picture_texture_ || drawn != picture_texture_size_) {
        picture_texture_.reset(SDL_CreateTexture(
            renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, drawn.width, drawn.height));
        picture_texture_size_ = drawn;
        SDL_SetTextureScaleMode(picture_texture_.get(), SDL_ScaleModeLinear);
    }
    void* pixels = nullptr;
    int pitch_bytes = 0;
    if (picture_texture_ && SDL_LockTexture(picture_texture_.get(), nullptr, &pixels, &pitch_bytes) == 0) {
        smooth_picture_.draw(image, prescaled_size(frame_size_, drawn, {}), drawn,
            static_cast<std::uint32_t*>(pixels),
            static_cast<std::size_t>(pitch_bytes) / sizeof(std::uint32_t));
        SDL_UnlockTexture(picture_texture_.get());
    }
    // Only the bars are filled: the picture covers the rest, and a window
    // of the picture's shape has none.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    for (const PixelRect& bar : letterbox_bars(output, picture)) {
        if (bar.width > 0 && bar.height > 0) {
            const SDL_Rect filled { bar.x, bar.y, bar.width, bar.height };
            SDL_RenderFillRect(renderer_.get(), &filled);
        }
    }
    const SDL_Rect target { picture.x, picture.y, picture.width, picture.height };
    SDL_RenderCopy(renderer_.get(), picture_texture_.get(), nullptr, &target);
    SDL_RenderPresent(renderer_.get());
}

} // namespace vordel::platform
