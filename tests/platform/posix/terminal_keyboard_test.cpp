#include "platform/pc_keyboard.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/wake_up.h"
#include "support/pseudo_terminal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vordel::platform {
namespace {

using testing::exit_status;
using testing::PseudoTerminal;
using testing::start_child;

// Each case runs in a child: the terminal guard remembers one terminal for
// the life of a process.
TEST(TerminalKeyboard, WithoutSignalKeysCtrlCArrivesAsAKeyPress)
{
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.opened());
    const pid_t child = start_child([&] {
        TerminalKeyboard keyboard { terminal.side() };
        keyboard.set_signal_keys(false);
        keyboard.take_raw_input();
        const termios modes = terminal.modes();
        if ((modes.c_lflag & (ICANON | ECHO | ISIG)) != 0) {
            return 1;
        }
        terminal.type("\x03");
        const auto key = keyboard.next_key(1000);
        return key == pc_key_code(PcKey::C, Modifiers { .ctrl = true }) ? 0 : 2;
    });
    EXPECT_EQ(exit_status(child), 0);
}

TEST(TerminalKeyboard, WithSignalKeysTheRawInputKeepsThem)
{
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.opened());
    const pid_t child = start_child([&] {
        TerminalKeyboard keyboard { terminal.side() };
        keyboard.take_raw_input();
        const termios modes = terminal.modes();
        return (modes.c_lflag & (ICANON | ECHO)) == 0 && (modes.c_lflag & ISIG) != 0 ? 0 : 1;
    });
    EXPECT_EQ(exit_status(child), 0);
}

TEST(TerminalKeyboard, KeysTypedBeforeTheyAreAskedForArriveInOrder)
{
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.opened());
    const pid_t child = start_child([&] {
        TerminalKeyboard keyboard { terminal.side() };
        keyboard.take_raw_input();
        terminal.type("ab\x1b[Ac");
        const std::optional<KeyCode> expected[] = {
            pc_key_code(PcKey::A, {}),
            pc_key_code(PcKey::B, {}),
            pc_key_code(PcKey::Up, {}),
            pc_key_code(PcKey::C, {}),
        };
        for (const auto& key : expected) {
            if (keyboard.next_key(1000) != key) {
                return 1;
            }
        }
        return 0;
    });
    EXPECT_EQ(exit_status(child), 0);
}

// A wait without end sleeps until a key comes or something wakes it; a
// wake-up that came before the wait began ends it all the same, as a signal
// just before it would.
TEST(TerminalKeyboard, AWaitWithoutEndEndsOnAWakeUpOrAKey)
{
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.opened());
    const pid_t child = start_child([&] {
        // A wait that never ends ends the child instead.
        alarm(10);
        TerminalKeyboard keyboard { terminal.side() };
        keyboard.take_raw_input();
        wake_up::descriptor();
        wake_up::wake();
        if (keyboard.next_key(TerminalKeyboard::wait_without_end).has_value()) {
            return 1;
        }
        terminal.type("k");
        return keyboard.next_key(TerminalKeyboard::wait_without_end) == pc_key_code(PcKey::K, {}) ? 0 : 2;
    });
    EXPECT_EQ(exit_status(child), 0);
}

} // namespace
} // namespace vordel::platform
