/*
 * Puts an InputWatch on the read end of a pipe and counts its callbacks. The tests write a byte,
 * close the write end or leave the pipe silent, then read the count through Wakes, whose mutex
 * allows the callback to run on another thread.
 */
#include "platform/posix/file_descriptor.h"
#include "platform/window/input_watch.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace vordel::platform {
namespace {

// The host's side: counts the wake-ups the watch gives it.
class Wakes {
public:
    void wake()
    {
        {
            const std::lock_guard lock { mutex_ };
            ++count_;
        }
        woken_.notify_all();
    }
    // Whether count wake-ups came; the bound only ends a failing test.
    bool reached(int count)
    {
        std::unique_lock lock { mutex_ };
        // The predicate is tested before sleeping, so a wake-up that came before this call is not
        // missed.
        return woken_.wait_for(lock, std::chrono::seconds { 10 }, [&] { return count_ >= count; });
    }
    int count()
    {
        const std::lock_guard lock { mutex_ };
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    int count_ { 0 };
};

struct Pipe {
    Pipe()
    {
        std::array<int, 2> ends { -1, -1 };
        EXPECT_EQ(::pipe(ends.data()), 0);
        read_end = FileDescriptor { ends[0] };
        write_end = FileDescriptor { ends[1] };
    }
    FileDescriptor read_end { -1 };
    FileDescriptor write_end { -1 };
};

TEST(InputWatch, InputThatComesWakesTheHostOnceForEachWatch)
{
    Pipe input;
    Wakes wakes;
    // Declared last, the watch is destroyed first, while the pipe and the counter it refers to
    // still exist.
    InputWatch watch { input.read_end.get(), [&] { wakes.wake(); } };
    ASSERT_TRUE(watch.watch());
    ASSERT_EQ(::write(input.write_end.get(), "x", 1), 1);
    EXPECT_TRUE(wakes.reached(1));
    // The byte is still unread: the next watch wakes the host at once, and
    // no watch wakes it unasked.
    ASSERT_TRUE(watch.watch());
    EXPECT_TRUE(wakes.reached(2));
    // Gives an unasked third wake-up time to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds { 50 });
    EXPECT_EQ(wakes.count(), 2);
}

TEST(InputWatch, TheEndOfTheInputWakesTheHost)
{
    Pipe input;
    Wakes wakes;
    InputWatch watch { input.read_end.get(), [&] { wakes.wake(); } };
    ASSERT_TRUE(watch.watch());
    // This is the pipe's one write end, so closing it makes the read end report the end of input
    // without any byte.
    input.write_end = FileDescriptor { -1 };
    EXPECT_TRUE(wakes.reached(1));
}

TEST(InputWatch, AWatchOnSilentInputEndsWithTheWatcherAndWakesNothing)
{
    Pipe input;
    Wakes wakes;
    {
        InputWatch watch { input.read_end.get(), [&] { wakes.wake(); } };
        ASSERT_TRUE(watch.watch());
        std::this_thread::sleep_for(std::chrono::milliseconds { 20 });
    }
    // Read after the inner scope, so a wake-up caused by destroying the watch would be counted
    // too.
    EXPECT_EQ(wakes.count(), 0);
}

} // namespace
} // namespace vordel::platform
