#include "platform/windows/window_host.h"

#include "platform/render.h"
#include "platform/steady_clock.h"
#include "platform/window/window_snapshot_name.h"
#include "platform/windows/console_close.h"
#include "platform/windows/console_input.h"
#include "platform/windows/own_console.h"
#include "platform/windows/scan_code_table.h"

#include <array>
#include <cstdio>
#include <utility>
#include <windows.h>

namespace vordel::platform {

namespace {

constexpr const wchar_t* window_class_name = L"vordel";
constexpr const wchar_t* window_title = L"vordel";
// While the program draws, a new frame at most this often (about 60 a
// second): more would cost drawing time and show nothing more.
constexpr ULONGLONG frame_interval_ms = 16;
constexpr DWORD windowed_style = WS_OVERLAPPEDWINDOW;

HWND handle(void* window)
{
    return static_cast<HWND>(window);
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* host = reinterpret_cast<Win32WindowHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    std::intptr_t result = 0;
    if (host != nullptr && host->handle_message(message, wparam, lparam, result)) {
        return result;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// The window's outer size for a client area of that size.
PixelSize outer_size(PixelSize client)
{
    RECT rect { 0, 0, client.width, client.height };
    AdjustWindowRectEx(&rect, windowed_style, FALSE, 0);
    return { rect.right - rect.left, rect.bottom - rect.top };
}

bool held(int virtual_key)
{
    return (static_cast<unsigned short>(GetKeyState(virtual_key)) & 0x8000U) != 0;
}

bool toggled(int virtual_key)
{
    return (GetKeyState(virtual_key) & 1) != 0;
}

} // namespace

std::unique_ptr<Win32WindowHost> Win32WindowHost::create(const WindowOptions& options)
{
    std::unique_ptr<Win32WindowHost> host { new Win32WindowHost { options } };
    if (!host->open_hidden()) {
        return nullptr;
    }
    // Started from the desktop, the program's console is its own, and its
    // window alone is shown: keys come from the window.
    if (own_console::leave()) {
        host->streams_.take_keys_from_host();
    }
    return host;
}

Win32WindowHost::Win32WindowHost(WindowOptions options) : options_ { std::move(options) }
{
    if (options_.keys_from_window) {
        streams_.take_keys_from_host();
    }
}

Win32WindowHost::~Win32WindowHost()
{
    before_exit();
}

bool Win32WindowHost::open_hidden()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class {};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.lpszClassName = window_class_name;
    RegisterClassExW(&window_class);
    RECT work_area {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work_area, 0);
    const PixelSize size = outer_size(
        default_window_size({ work_area.right - work_area.left, work_area.bottom - work_area.top }));
    window_ = CreateWindowExW(0, window_class_name, window_title, windowed_style, CW_USEDEFAULT,
        CW_USEDEFAULT, size.width, size.height, nullptr, nullptr, instance, this);
    return window_ != nullptr;
}

void Win32WindowHost::before_exit()
{
    if (window_ != nullptr) {
        SetWindowLongPtrW(handle(window_), GWLP_USERDATA, 0);
        DestroyWindow(handle(window_));
        window_ = nullptr;
    }
}

void Win32WindowHost::display_take_over(const VideoMemory& display)
{
    if (shown_ != nullptr) {
        return;
    }
    shown_ = &display;
    // Keys typed on the console meanwhile are the program's, not the
    // shell's: they are discarded at the end.
    console_input::take();
    ShowWindow(handle(window_), SW_SHOWNORMAL);
    // A process's first ShowWindow takes the show state its starter asked
    // for: the Start menu's shortcut starts minimized, so that the console
    // made for the program never shows; the window itself is shown as it is.
    if (IsIconic(handle(window_)) != 0) {
        ShowWindow(handle(window_), SW_RESTORE);
    }
    if (options_.full_screen) {
        toggle_full_screen();
    }
    SetForegroundWindow(handle(window_));
    draw(display);
}

bool Win32WindowHost::display_refresh(const VideoMemory& display)
{
    pump_messages(0);
    if (!can_draw()) {
        return true;
    }
    if (GetTickCount64() - last_frame_ms_ < frame_interval_ms) {
        return false;
    }
    draw(display);
    return true;
}

void Win32WindowHost::display_show(const VideoMemory& display)
{
    pump_messages(0);
    if (can_draw()) {
        draw(display);
    }
}

void Win32WindowHost::show_for_keys()
{
    if (attached_ != nullptr) {
        display_take_over(*attached_);
    }
}

// The program polls only to wait for a key, so a poll that finds none
// sleeps until a message comes or the console closes, and the next poll is
// answered at once: no timer wakes the process.
std::optional<KeyCode> Win32WindowHost::next_key()
{
    show_for_keys();
    pump_messages(0);
    if (keys_.empty() && !closed_) {
        pump_messages(INFINITE);
    }
    if (keys_.empty()) {
        return std::nullopt;
    }
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
}

void Win32WindowHost::discard_keys()
{
    pump_messages(0);
    keys_.clear();
}

std::optional<KeyCode> Win32WindowHost::wait_key()
{
    show_for_keys();
    pump_messages(0);
    while (keys_.empty() && !closed_) {
        // Asleep until a message comes: the wait costs no processor time.
        pump_messages(INFINITE);
    }
    return next_key();
}

// While a paced drawing waits the window lives on: its messages are
// handled as they come, and the finishing chord or the window's close ends
// the wait and the pacing.
PaceWait Win32WindowHost::idle_until(std::uint64_t deadline_ns)
{
    pump_messages(0);
    for (std::uint64_t now = steady_now_ns(); now < deadline_ns && !finish_asked_ && !closed_;
         now = steady_now_ns()) {
        constexpr std::uint64_t ns_per_ms = 1'000'000;
        pump_messages(static_cast<unsigned long>((deadline_ns - now + ns_per_ms - 1) / ns_per_ms));
    }
    const bool finish = std::exchange(finish_asked_, false) || closed_;
    return finish ? PaceWait::finish : PaceWait::deadline;
}

void Win32WindowHost::pump_messages(unsigned long wait_ms, void* or_event)
{
    if (wait_ms > 0) {
        const std::array<HANDLE, 2> waited_for { console_closing_event(), or_event };
        // Messages already waiting end the wait too, not only new ones.
        MsgWaitForMultipleObjectsEx(
            or_event == nullptr ? 1 : 2, waited_for.data(), wait_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    // The console the program was started from closed: the run ends in
    // order, as when the window is closed.
    if (console_closing() && !closed_) {
        close_requested();
    }
    MSG message {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        // No TranslateMessage: keys are read by their scan codes, never as
        // characters.
        DispatchMessageW(&message);
    }
}

WindowsStreams::Waiting Win32WindowHost::while_reading_input(void* byte_read_event)
{
    pump_messages(closed_ ? 0 : INFINITE, byte_read_event);
    return closed_ ? WindowsStreams::Waiting::give_up : WindowsStreams::Waiting::go_on;
}

void Win32WindowHost::close_requested()
{
    // The program ends in order, as at the end of redirected input; the
    // window goes at once, as the user asked.
    closed_ = true;
    ShowWindow(handle(window_), SW_HIDE);
}

bool Win32WindowHost::handle_message(
    unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result)
{
    switch (message) {
    case WM_CLOSE:
        close_requested();
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        key_message(wparam, lparam, false);
        return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        key_message(wparam, lparam, true);
        return true;
    case WM_SYSCHAR:
        // No beep for an Alt chord the menu does not know.
        return true;
    case WM_SYSCOMMAND:
        // A bare Alt or F10 would enter the menu loop, which holds every
        // key after it; the window has no menu.
        if ((wparam & 0xFFF0U) == SC_KEYMENU) {
            return true;
        }
        return false;
    case WM_GETMINMAXINFO: {
        const PixelSize smallest = outer_size(minimum_window_size);
        auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
        limits->ptMinTrackSize = { smallest.width, smallest.height };
        return true;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(handle(window_), nullptr, suggested->left, suggested->top,
            suggested->right - suggested->left, suggested->bottom - suggested->top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    case WM_SIZE:
        // The picture is enlarged afresh for the new size.
        if (can_draw()) {
            draw(*shown_);
        }
        return true;
    case WM_ERASEBKGND:
        // The paint covers every pixel, bars included.
        result = 1;
        return true;
    case WM_PAINT: {
        PAINTSTRUCT painting {};
        const HDC context = BeginPaint(handle(window_), &painting);
        paint(context);
        EndPaint(handle(window_), &painting);
        return true;
    }
    default:
        return false;
    }
}

void Win32WindowHost::key_message(std::uintptr_t virtual_key, std::intptr_t lparam, bool key_up)
{
    const auto flags = static_cast<std::uintptr_t>(lparam);
    // PrtSc sends only its release; every other key acts on its press.
    if ((virtual_key == VK_SNAPSHOT) != key_up) {
        return;
    }
    const bool repeated = (flags >> 30U & 1U) != 0 && !key_up;
    const WindowsKey key {
        .scan_code = static_cast<std::uint8_t>(flags >> 16U),
        .extended = (flags >> 24U & 1U) != 0,
        .virtual_key = static_cast<std::uint16_t>(virtual_key),
    };
    const WindowsKeyState state {
        .shift = held(VK_SHIFT),
        .ctrl = held(VK_CONTROL),
        .alt = held(VK_MENU),
        .caps_lock = toggled(VK_CAPITAL),
        .num_lock = toggled(VK_NUMLOCK),
    };
    const WindowsKeyPress press = windows_key_press(key, state);
    switch (press.command) {
    case WindowCommand::none:
        break;
    case WindowCommand::toggle_full_screen:
        // A held Alt+Enter would flicker between the two.
        if (!repeated) {
            toggle_full_screen();
        }
        break;
    case WindowCommand::save_snapshot:
        if (!repeated) {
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

// Full screen is the monitor's whole area without the window's frame; the
// window's place is kept to go back to.
void Win32WindowHost::toggle_full_screen()
{
    const HWND window = handle(window_);
    if (!full_screen_) {
        WINDOWPLACEMENT placement {};
        placement.length = sizeof placement;
        GetWindowPlacement(window, &placement);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&placement);
        windowed_placement_.assign(bytes, bytes + sizeof placement);
        windowed_style_ = GetWindowLongPtrW(window, GWL_STYLE);
        MONITORINFO monitor {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        SetWindowLongPtrW(
            window, GWL_STYLE, (windowed_style_ & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW)) | WS_POPUP);
        SetWindowPos(window, HWND_TOP, monitor.rcMonitor.left, monitor.rcMonitor.top,
            monitor.rcMonitor.right - monitor.rcMonitor.left,
            monitor.rcMonitor.bottom - monitor.rcMonitor.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        ShowCursor(FALSE);
    } else {
        SetWindowLongPtrW(window, GWL_STYLE, windowed_style_);
        WINDOWPLACEMENT placement {};
        std::copy(windowed_placement_.begin(), windowed_placement_.end(),
            reinterpret_cast<std::uint8_t*>(&placement));
        SetWindowPlacement(window, &placement);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        ShowCursor(TRUE);
    }
    full_screen_ = !full_screen_;
    InvalidateRect(window, nullptr, FALSE);
}

void Win32WindowHost::save_snapshot()
{
    if (shown_ == nullptr) {
        return;
    }
    // A failure is said at once: the window, not the console, shows the
    // screen, and the run goes on.
    const NewSnapshot saved = write_new_snapshot(*shown_, snapshot_names(options_.snapshot_folder));
    if (saved.failure) {
        std::fputs(saved.failure->line().c_str(), stderr);
    } else {
        std::fprintf(stderr, "vordel: the screen is saved as %s\n", saved.path.c_str());
    }
}

void Win32WindowHost::draw(const VideoMemory& display)
{
    const RgbImage image = render_rgb(display);
    RECT client {};
    GetClientRect(handle(window_), &client);
    const PixelRect picture = picture_rect({ client.right, client.bottom });
    const PixelSize frame { image.width_px, image.height_px };
    prescaled_size_ = prescaled_size(frame, { picture.width, picture.height }, {});
    const int across = prescaled_size_.width / frame.width;
    const int down = prescaled_size_.height / frame.height;
    prescaled_.resize(static_cast<std::size_t>(prescaled_size_.width) * prescaled_size_.height);
    // Whole-pixel enlarging: every frame pixel becomes an equal block.
    for (int y = 0; y < prescaled_size_.height; ++y) {
        std::uint32_t* row = prescaled_.data() + static_cast<std::size_t>(y) * prescaled_size_.width;
        for (int x = 0; x < prescaled_size_.width; ++x) {
            const Rgb colour = image.at(x / across, y / down);
            row[x] = static_cast<std::uint32_t>(colour.red) << 16U
                | static_cast<std::uint32_t>(colour.green) << 8U | colour.blue;
        }
    }
    const HDC context = GetDC(handle(window_));
    paint(context);
    ReleaseDC(handle(window_), context);
    last_frame_ms_ = GetTickCount64();
}

void Win32WindowHost::paint(void* device_context)
{
    const HDC context = static_cast<HDC>(device_context);
    RECT client {};
    GetClientRect(handle(window_), &client);
    const PixelRect picture = picture_rect({ client.right, client.bottom });
    // The bars beside the picture are black.
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT bars[] = {
        { 0, 0, client.right, picture.y },
        { 0, picture.y + picture.height, client.right, client.bottom },
        { 0, picture.y, picture.x, picture.y + picture.height },
        { picture.x + picture.width, picture.y, client.right, picture.y + picture.height },
    };
    for (const RECT& bar : bars) {
        FillRect(context, &bar, black);
    }
    if (prescaled_.empty()) {
        return;
    }
    BITMAPINFO bitmap {};
    bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
    bitmap.bmiHeader.biWidth = prescaled_size_.width;
    bitmap.bmiHeader.biHeight = -prescaled_size_.height; // top down
    bitmap.bmiHeader.biPlanes = 1;
    bitmap.bmiHeader.biBitCount = 32;
    bitmap.bmiHeader.biCompression = BI_RGB;
    // The last step to the picture's size is smooth, so that no row of the
    // frame is a screen row taller than another.
    SetStretchBltMode(context, HALFTONE);
    SetBrushOrgEx(context, 0, 0, nullptr);
    StretchDIBits(context, picture.x, picture.y, picture.width, picture.height, 0, 0, prescaled_size_.width,
        prescaled_size_.height, prescaled_.data(), &bitmap, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace vordel::platform
