#pragma once

#include "platform/host.h"
#ifdef _WIN32
#include "platform/windows/windows_settings.h"
#else
#include "platform/posix/posix_settings.h"
#endif

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vordel::platform {

// The real fault handlers are the host system's.
#ifdef _WIN32
using SystemSettings = WindowsSettings;
#else
using SystemSettings = PosixSettings;
#endif

// The host of the unit tests: key presses and input are scripted, output
// and every display call are recorded, and the process exit is observable
// as an exception, so that a raise that never returns can be tested. It
// plays every role itself; the fault handlers are the real ones.
class TestHost : public Host,
                 DisplayDevice,
                 KeyboardDevice,
                 StreamDevice,
                 SystemSettings,
                 ProcessControl,
                 SnapshotDevice {
public:
    // Thrown by process_exit instead of ending the test process.
    struct Exit {
        std::uint8_t status { 0 };
    };

    DisplayInfo found {};
    bool extended_keyboard { true };
    std::deque<KeyCode> keys; // scripted key presses, oldest first
    std::deque<KeyCode> keys_later; // arrive only once a wait for a key begins
    bool keyboard_gone { false }; // the keyboard closes when the keys run out
    bool input_is_console { true };
    bool output_is_console { true };
    std::deque<std::uint8_t> input; // redirected standard input
    std::vector<std::uint8_t> output; // standard output
    std::vector<std::string> calls; // display, key and exit calls, in order
    std::optional<PlatformVersion> version {};
    std::size_t memory { 0x10000 };
    bool display_ok { true };
    bool break_checking { true }; // as found at start
    std::deque<KeyCode> keys_during_delay; // typed during the pause's delay
    int refreshes { 0 };
    int shows { 0 };
    std::optional<SnapshotFailure> snapshot_failure {}; // what every snapshot meets
    std::string said_at_exit; // what the exit said after the give-back

    HostRoles roles() override { return { *this, *this, *this, *this, *this, *this }; }

    DisplayInfo display_found() override { return found; }
    void display_take_over(const VideoMemory&) override { calls.emplace_back("take_over"); }
    void display_mode_set(const VideoMemory& display) override
    {
        calls.push_back("set_mode " + std::to_string(display.display_mode));
    }
    bool display_refresh(const VideoMemory&) override
    {
        ++refreshes;
        return true;
    }
    void display_show(const VideoMemory&) override { ++shows; }

    bool keyboard_is_extended() override { return extended_keyboard; }
    std::optional<KeyCode> next_key() override;
    bool keyboard_closed() override { return keyboard_gone && keys.empty(); }
    void discard_keys() override;
    std::optional<KeyCode> wait_key() override;

    bool stream_is_console(Stream stream) override
    {
        return stream == Stream::input ? input_is_console : output_is_console;
    }
    std::optional<std::uint8_t> stream_read_byte() override;
    void stream_write(std::span<const std::uint8_t> bytes) override
    {
        output.insert(output.end(), bytes.begin(), bytes.end());
    }

    std::optional<PlatformVersion> platform_version() override { return version; }
    std::size_t memory_available() override { return memory; }
    bool display_detected() override { return display_ok; }
    bool break_check() override { return break_checking; }
    void set_break_check(bool on) override
    {
        break_checking = on;
        calls.push_back(on ? "break_check on" : "break_check off");
    }
    void pause_delay() override;

    [[noreturn]] void process_exit(std::uint8_t status, std::string_view said_after_give_back) override;

    std::optional<SnapshotFailure> save_snapshot(const VideoMemory&, const std::string& name) override
    {
        calls.push_back("snapshot " + name);
        return snapshot_failure;
    }

    std::string output_text() const { return { output.begin(), output.end() }; }
};

} // namespace vordel::platform
