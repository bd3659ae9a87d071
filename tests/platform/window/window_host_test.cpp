#include "platform/window/window_host.h"

#include <SDL.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace vordel::platform {
namespace {

// The window host on SDL's display-less video driver, with key presses and
// close requests put into SDL's event queue as the desktop would send them.
class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowRequest request;
        host = WindowHost::create(request);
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
    static void push_window_event(SDL_WindowEventID what)
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }
    static void push_quit()
    {
        SDL_Event event {};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }

    VideoMemory shown;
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
    EXPECT_FALSE(host->keyboard_closed());
}

TEST_F(WindowHostTest, TheWindowWaitsForTheCompleteScreenUnlessTheProgramDrawsLong)
{
    // Taken over a few frames ago: a screen still being drawn is not shown
    // yet, though a frame would be due by the frame rate.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_FALSE(host->display_refresh(shown));
    // A program that draws on is shown drawing.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(host->display_refresh(shown));
}

TEST_F(WindowHostTest, APollWithNoKeySleepsUntilTheWindowsNextEvent)
{
    constexpr auto event_after = std::chrono::milliseconds(60);
    std::thread desktop([event_after] {
        std::this_thread::sleep_for(event_after);
        push_window_event(SDL_WINDOWEVENT_EXPOSED);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(host->next_key(), std::nullopt);
    EXPECT_GE(std::chrono::steady_clock::now() - start, event_after);
    desktop.join();
    // A key that came meanwhile is answered at once.
    push_key(SDL_SCANCODE_Q, KMOD_NONE);
    EXPECT_EQ(host->next_key(), (KeyCode { 'q', 0x10 }));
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

// Standard input redirected from a pipe the test writes into, for as long
// as it lives. A byte is written at the latest after a long wait, so that a
// read that waits where it should not fails instead of hanging.
class RedirectedInput {
public:
    RedirectedInput()
    {
        if (::pipe(pipe_) == 0) {
            saved_ = ::dup(STDIN_FILENO);
            ::dup2(pipe_[0], STDIN_FILENO);
        }
        watchdog_ = std::thread([this] {
            std::unique_lock lock { mutex_ };
            if (!done_.wait_for(lock, std::chrono::seconds { 10 }, [this] { return finished_; })) {
                write("!");
            }
        });
    }
    ~RedirectedInput()
    {
        {
            const std::lock_guard lock { mutex_ };
            finished_ = true;
        }
        done_.notify_one();
        watchdog_.join();
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
        ::close(pipe_[0]);
        end();
    }
    RedirectedInput(const RedirectedInput&) = delete;
    RedirectedInput& operator=(const RedirectedInput&) = delete;

    void write(std::string_view bytes) const
    {
        [[maybe_unused]] const ssize_t put = ::write(pipe_[1], bytes.data(), bytes.size());
    }
    void end()
    {
        if (pipe_[1] >= 0) {
            ::close(pipe_[1]);
            pipe_[1] = -1;
        }
    }

private:
    int pipe_[2] { -1, -1 };
    int saved_ { -1 };
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ { false };
    std::thread watchdog_;
};

TEST_F(WindowHostTest, ClosingTheWindowWhileTheProgramWaitsOnItsInputEndsTheWaitAsTheInputsEnd)
{
    RedirectedInput input;
    StreamDevice& streams = host->roles().streams;
    push_key(SDL_SCANCODE_A, KMOD_NONE);
    push_quit();
    EXPECT_EQ(streams.stream_read_byte(), std::nullopt);
    // The window's events went on meanwhile, in order.
    EXPECT_TRUE(host->keyboard_closed());
    EXPECT_EQ(host->next_key(), (KeyCode { 'a', 0x1E }));
}

TEST_F(WindowHostTest, TheRedirectedInputIsReadAsItIsWhileTheWindowStaysOpen)
{
    RedirectedInput input;
    StreamDevice& streams = host->roles().streams;
    input.write(std::string_view { "x\0\xFF", 3 });
    input.end();
    EXPECT_EQ(streams.stream_read_byte(), std::optional<std::uint8_t> { 'x' });
    EXPECT_EQ(streams.stream_read_byte(), std::optional<std::uint8_t> { 0x00 });
    EXPECT_EQ(streams.stream_read_byte(), std::optional<std::uint8_t> { 0xFF });
    EXPECT_EQ(streams.stream_read_byte(), std::nullopt);
    EXPECT_FALSE(host->keyboard_closed());
}

} // namespace
} // namespace vordel::platform
