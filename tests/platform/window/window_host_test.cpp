#include "platform/window/window_host.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace vordel::platform {
namespace {

// The window host on SDL's display-less video driver, with key presses and
// close requests put into SDL's event queue as the desktop would send them.
class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        host = WindowHost::create(false);
        if (!host) {
            GTEST_SKIP() << "SDL's dummy video driver is not available";
        }
        shown.display_mode = 4;
        shown.frame_buffer.reset(320, 200);
        host->attach_display(shown);
        host->display_take_over(shown);
    }
    void TearDown() override
    {
        host.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    static void push_key(SDL_Scancode scancode, std::uint16_t modifiers, bool repeat = false)
    {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    static void push_quit()
    {
        SDL_Event event {};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }

    Display shown;
    std::unique_ptr<WindowHost> host;
};

TEST_F(WindowHostTest, KeyPressesComeOutOldestFirstWithoutTheWindowsOwnKeys)
{
    push_key(SDL_SCANCODE_A, KMOD_NONE);
    push_key(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    push_key(SDL_SCANCODE_1, KMOD_LSHIFT, true);
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT);
    push_key(SDL_SCANCODE_UP, KMOD_NONE);
    // Drawing goes on meanwhile; the keys wait.
    host->display_show(shown);

    const KeyCode expected[] = { { 'a', 0x1E }, { '!', 0x02 }, { 0xE0, 0x48 } };
    for (const KeyCode& key : expected) {
        SCOPED_TRACE(key.scan);
        EXPECT_EQ(host->next_key(), key);
    }
    EXPECT_EQ(host->next_key(), std::nullopt);
    EXPECT_FALSE(host->keyboard_closed());
}

TEST_F(WindowHostTest, ClosingTheWindowClosesTheKeyboardAfterTheKeysTypedBefore)
{
    push_key(SDL_SCANCODE_B, KMOD_NONE);
    push_quit();
    EXPECT_EQ(host->next_key(), (KeyCode { 'b', 0x30 }));
    EXPECT_TRUE(host->keyboard_closed());
    EXPECT_EQ(host->next_key(), std::nullopt);
    EXPECT_EQ(host->wait_key(), std::nullopt);
    // The closed window is drawn no more, and asking is harmless.
    host->display_show(shown);
    EXPECT_TRUE(host->display_refresh(shown));
}

TEST_F(WindowHostTest, DiscardDropsEveryKeyTypedBeforeIt)
{
    push_key(SDL_SCANCODE_X, KMOD_NONE);
    EXPECT_EQ(host->next_key(), (KeyCode { 'x', 0x2D }));
    push_key(SDL_SCANCODE_Y, KMOD_NONE);
    push_key(SDL_SCANCODE_Z, KMOD_NONE);
    host->discard_keys();
    push_key(SDL_SCANCODE_ESCAPE, KMOD_NONE);
    EXPECT_EQ(host->wait_key(), (KeyCode { 0x1B, 0x01 }));
}

TEST_F(WindowHostTest, WaitingForAKeyEndsWhenOneArrivesOrTheWindowCloses)
{
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        push_key(SDL_SCANCODE_F11, KMOD_NONE);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        push_quit();
    });
    EXPECT_EQ(host->wait_key(), (KeyCode { 0x00, 0x85 }));
    EXPECT_EQ(host->wait_key(), std::nullopt);
    EXPECT_TRUE(host->keyboard_closed());
    typist.join();
}

} // namespace
} // namespace vordel::platform
