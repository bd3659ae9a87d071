#pragma once

#include "platform/pc_keyboard.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vordel::platform {

// A desktop window's own commands, which the program never sees, as on
// the PC, where they were no keys of the program's.
enum class WindowCommand : std::uint8_t { none = 0, toggle_full_screen = 1, save_snapshot = 2 };

enum class WithAlt : std::uint8_t { no = 0, yes = 1 };

// A key that gives a window command, held with Alt or not (never with Ctrl,
// whose chords are the PC's own).
struct WindowChord {
    PcKey key { PcKey::Escape };
    WithAlt alt { WithAlt::no };
    WindowCommand command { WindowCommand::none };
    std::string_view spelled; // as the help, the README and the man page name it
};

// The one list of the chords: the window host acts on it, the help is made
// from it, and the README and the man page are checked against it. PrtSc,
// which on the PC prints the screen, saves it to a file; with Alt it is
// SysRq. Desktops take PrtSc for their own screenshots, so Alt+Backspace
// saves too: desktops leave it alone, and the program would never see it
// anyway, as key polling drops it.
inline constexpr std::array window_chords {
    WindowChord { PcKey::Enter, WithAlt::yes, WindowCommand::toggle_full_screen, "Alt+Enter" },
    WindowChord { PcKey::PrintScreen, WithAlt::no, WindowCommand::save_snapshot, "PrtSc" },
    WindowChord { PcKey::Backspace, WithAlt::yes, WindowCommand::save_snapshot, "Alt+Backspace" },
};

struct WindowCommandText {
    WindowCommand command { WindowCommand::none };
    std::string_view does;
};

// What each command does, as the help says it.
inline constexpr std::array window_command_texts {
    WindowCommandText { WindowCommand::toggle_full_screen, "toggles full screen" },
    WindowCommandText {
        WindowCommand::save_snapshot, "saves the screen as a new vordel-YYYYMMDD-HHMMSS.png" },
};

// The chords of a command, in the list's order: "PrtSc, Alt+Backspace"
// with ", " between them.
inline std::string chords_of(WindowCommand command, std::string_view between)
{
    std::string spelled;
    for (const WindowChord& chord : window_chords) {
        if (chord.command == command) {
            spelled += (spelled.empty() ? std::string_view {} : between);
            spelled += chord.spelled;
        }
    }
    return spelled;
}

} // namespace vordel::platform
