#pragma once

#include "platform/host.h"
#include "platform/posix/console_keyboard.h"
#include "platform/posix/posix_process.h"
#include "platform/posix/posix_settings.h"
#include "platform/posix/posix_streams.h"
#include "platform/posix/snapshot_file.h"
#include "platform/terminal/picture_form.h"
#include "platform/terminal/terminal_kind.h"
#include "platform/terminal/terminal_layout.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_picture.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace vordel::platform {

// The screen shown on a text terminal, for a program started where no window
// can open (over SSH, on a console). Which terminal the picture goes to is
// the loader's to find (terminal_module.h); key presses come from standard
// input when that is a terminal.
class TerminalHost final : public Host, DisplayDevice, PosixProcess {
public:
    using Kind = TerminalKind;

    // Draws on the terminal fd, closed at the end when own_fd, in the form
    // the user asked for, or the best the terminal can show.
    TerminalHost(int fd, bool own_fd, Kind kind, PictureForm form);
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    HostRoles roles() override { return { *this, keyboard_, streams_, settings_, *this, snapshot_ }; }

    DisplayInfo display_found() override;
    void display_take_over(const VideoMemory& display) override;
    bool display_refresh(const VideoMemory& display) override;
    void display_show(const VideoMemory& display) override;
    // Until the program takes the terminal over, console output is the
    // terminal's own.
    void console_echo(std::uint8_t byte) override;
    void keep_after_end(std::string_view report) override;

    // What the host finds of its terminal, asking it as the automatic choice
    // would, then giving it back: the report --detect prints.
    std::string detect();

private:
    void take_over(const VideoMemory& display);
    // Asks the terminal what it can show, when the choice is automatic and
    // its answers can be read, and chooses the picture again by them.
    void ask_terminal_abilities(TerminalKeyboard& keys);
    // Why the terminal is not to be asked; empty when it is.
    std::string_view why_not_asked() const;
    // The terminal's size, with the cell's pixels it answered if the size
    // has none.
    TerminalSize current_size() const;
    // Catches up with a resize or a continue after a stop; true when the
    // screen is to be drawn again at once.
    bool catch_up();
    void draw(const VideoMemory& display);
    // While the program waits for a key or on redirected input, the screen
    // follows the terminal.
    void follow_terminal();
    // Answers still to come are swallowed before the terminal is given back.
    void before_give_back() override;
    // A report shown on the program's screen is said again on the terminal.
    void after_give_back() override;

    PosixStreams streams_ { [this] {
                               follow_terminal();
                               return PosixStreams::Waiting::go_on;
                           },
        PosixStreams::HostEvents::on_wake_up };
    PosixSettings settings_;
    FileSnapshot snapshot_;
    int fd_ { -1 };
    bool own_fd_ { false };
    PictureForm form_ { PictureForm::automatic };
    TerminalSize size_ {};
    CellPixels answered_cell_ {}; // 0 x 0: not asked or not told
    TerminalPicture picture_ { TerminalPicture::none };
    bool monochrome_ { false };
    TerminalOutput output_;
    ConsoleKeyboard keyboard_ { [this] { follow_terminal(); } };
    const VideoMemory* shown_ { nullptr }; // the video memory, once taken over
    std::string kept_report_; // said again once the program's screen is gone
    std::chrono::steady_clock::time_point next_frame_due_ {};
};

} // namespace vordel::platform
