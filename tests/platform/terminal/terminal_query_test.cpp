#include "platform/pc_keyboard.h"
#include "platform/terminal/terminal_picture.h"
#include "platform/terminal/terminal_query.h"
#include "support/pseudo_terminal.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace vordel::platform {
namespace {

using testing::exit_status;
using testing::PseudoTerminal;
using testing::start_child;

// The question that ends the exchange, asked last.
constexpr std::string_view device_attributes_query = "\x1b[c";

enum class Shown : std::uint8_t { kitty, sixel, symbols };

struct Case {
    const char* name;
    std::string answer; // what the fake terminal writes once it is asked, none: it never answers
    Shown shown { Shown::symbols };
    std::vector<PcKey> typed {}; // the keys within the answer, in order
    // An answer that ends with the device attributes ends the exchange
    // itself; its deadline is long so that a loaded machine cannot miss it.
    int deadline_ms { terminal_query_deadline_ms };
    PixelLimit sixel_limit { unanswered_sixel_limit };
};

constexpr int answered_deadline_ms = 2000;

Shown shown_by(TerminalPicture picture)
{
    if (picture == TerminalPicture::kitty) {
        return Shown::kitty;
    }
    return picture == TerminalPicture::sixel ? Shown::sixel : Shown::symbols;
}

// The program's side, in a child of its own (the terminal guard is the
// process's): asks, chooses the picture, then reads the keys typed.
int ask_and_check(const PseudoTerminal& terminal, const Case& c)
{
    TerminalKeyboard keys { terminal.side() };
    keys.take_raw_input();
    const auto start = std::chrono::steady_clock::now();
    const TerminalSize size { 80, 24, 0, 0 };
    const TerminalAnswers answers = ask_terminal(terminal.side(), keys, size, c.deadline_ms);
    const auto took = std::chrono::steady_clock::now() - start;
    // Loosely: the deadline is the code's own; this catches a hang, and an
    // answered exchange that does not end at its last answer.
    if (took > std::chrono::seconds { 1 }) {
        std::fprintf(stderr, "the exchange took too long\n");
        return 1;
    }
    static const char* const environment[] = { "TERM=xterm", nullptr };
    const TerminalSize answered = with_answered_pixels(size, answers.cell);
    const TerminalPicture picture = terminal_picture(environment,
        answered.width_px > 0 && answered.height_px > 0, PictureForm::automatic, {},
        AnsweredGraphics { .kitty = answers.kitty, .sixels = answers.sixels });
    if (shown_by(picture) != c.shown) {
        std::fprintf(stderr, "picture %d\n", static_cast<int>(picture));
        return 2;
    }
    if (answers.sixel_limit != c.sixel_limit) {
        std::fprintf(
            stderr, "sixel limit %d x %d\n", answers.sixel_limit.width_px, answers.sixel_limit.height_px);
        return 4;
    }
    // Every key up to the z typed after the answer, so that the fake
    // terminal's writes are all taken in, however long they take.
    std::vector<std::optional<KeyCode>> expected;
    for (const PcKey key : c.typed) {
        expected.push_back(pc_key_code(key, {}));
    }
    expected.push_back(pc_key_code(PcKey::Z, {}));
    std::vector<std::optional<KeyCode>> typed;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds { 10 };
    while ((typed.empty() || typed.back() != expected.back()) && std::chrono::steady_clock::now() < give_up) {
        if (const auto key = keys.next_key(100)) {
            typed.push_back(key);
        }
    }
    if (typed != expected) {
        std::fprintf(stderr, "the keys typed meanwhile were not kept in order\n");
        return 3;
    }
    return 0;
}

// The fake terminal: waits for the questions, answers, then types z.
void answer(const PseudoTerminal& terminal, const Case& c)
{
    std::string asked;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds { 2 };
    while (asked.find(device_attributes_query) == std::string::npos
        && std::chrono::steady_clock::now() < give_up) {
        asked += terminal.shown();
    }
    terminal.type(c.answer);
    terminal.type("z");
}

TEST(TerminalQuery, TheFormFollowsTheAnswersAndTypedKeysArriveInOrder)
{
    const std::string one_megabyte(std::size_t { 1 } << 20, 'A');
    const std::vector<Case> cases {
        { "sixels, with the cell's pixels", "\x1b[4;480;800t\x1b[6;20;10t\x1b[?63;1;2;4;6;9;15;22c",
            Shown::sixel, {}, answered_deadline_ms },
        { "sixels, the cell from the window", "\x1b[4;480;800t\x1b[?63;4c", Shown::sixel, {},
            answered_deadline_ms },
        { "sixels without any pixel size", "\x1b[?63;4c", Shown::symbols, {}, answered_deadline_ms },
        { "kitty", "\x1b_Gi=31;OK\x1b\\\x1b[4;480;800t\x1b[6;20;10t\x1b[?62;22c", Shown::kitty, {},
            answered_deadline_ms },
        { "neither", "\x1b[4;480;800t\x1b[6;20;10t\x1b[?62;22c", Shown::symbols, {}, answered_deadline_ms },
        { "never", "", Shown::symbols },
        { "garbage", "\x1b[?;;4;c\x1b_Gi=31;OK\x1b[6;9999999;99999999t", Shown::symbols },
        { "cells too large to believe", "\x1b[6;2000;1000t\x1b[?63;4c", Shown::symbols, {},
            answered_deadline_ms },
        { "1 MB answer", "\x1b_G" + one_megabyte + "\x1b\\", Shown::symbols },
        { "the sixel geometry, current and most", "\x1b[?2;0;1000;1000S\x1b[?2;0;2400;1800S\x1b[?63;4c",
            Shown::symbols, {}, answered_deadline_ms, { 1000, 1000 } },
        { "a current geometry beyond the most", "\x1b[?2;0;3000;800S\x1b[?2;0;2400;1800S\x1b[?63;4c",
            Shown::symbols, {}, answered_deadline_ms, { 2400, 800 } },
        { "the current geometry refused", "\x1b[?2;3;0;0S\x1b[?2;0;2400;1800S\x1b[?63;4c", Shown::symbols, {},
            answered_deadline_ms },
        { "keys typed within the answer", "\x1b_Gi=31;OK\x1b\\ab\x1b[6;20;10tc\x1b[?62c", Shown::kitty,
            { PcKey::A, PcKey::B, PcKey::C }, answered_deadline_ms },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.opened());
        const pid_t child = start_child([&] { return ask_and_check(terminal, c); });
        answer(terminal, c);
        EXPECT_EQ(exit_status(child), 0);
    }
}

TEST(TerminalQuery, PixelSizesAreAskedOnlyWhenTheTerminalGivesNone)
{
    EXPECT_NE(query_bytes(TerminalSize { 80, 24, 0, 0 }).find("\x1b[16t"), std::string::npos);
    EXPECT_EQ(query_bytes(TerminalSize { 80, 24, 800, 480 }).find("\x1b[16t"), std::string::npos);
    // Every terminal answers the device attributes, so they end the exchange.
    EXPECT_TRUE(query_bytes(TerminalSize {}).ends_with(device_attributes_query));
}

TEST(TerminalQuery, TheSixelGeometryIsAskedCurrentFirstAndBeforeTheAttributes)
{
    const std::string asked = query_bytes(TerminalSize {});
    const std::size_t current = asked.find("\x1b[?2;1;0S");
    const std::size_t most = asked.find("\x1b[?2;4;0S");
    ASSERT_NE(current, std::string::npos);
    ASSERT_NE(most, std::string::npos);
    EXPECT_LT(current, most);
    EXPECT_LT(most, asked.rfind(device_attributes_query));
}

} // namespace
} // namespace vordel::platform
