#include "platform/windows/pipe_byte_reader.h"

#include <gtest/gtest.h>
#include <string_view>
#include <windows.h>

namespace vordel::platform {
namespace {

// An anonymous pipe, as a shell's pipe is on Windows.
class PipeByteReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(CreatePipe(&read_end_, &write_end_, nullptr, 0), 0); }
    void TearDown() override
    {
        close_writer();
        CloseHandle(read_end_);
    }

    void write(std::string_view bytes)
    {
        DWORD written = 0;
        ASSERT_NE(
            WriteFile(write_end_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr), 0);
        ASSERT_EQ(written, bytes.size());
    }
    void close_writer()
    {
        if (write_end_ != nullptr) {
            CloseHandle(write_end_);
            write_end_ = nullptr;
        }
    }
    DWORD left_in_pipe()
    {
        DWORD available = 0;
        EXPECT_NE(PeekNamedPipe(read_end_, nullptr, 0, nullptr, &available, nullptr), 0);
        return available;
    }
    // The byte asked for, once the reader says it is read.
    static std::optional<std::uint8_t> next(PipeByteReader& reader)
    {
        reader.ask();
        EXPECT_EQ(WaitForSingleObject(reader.byte_read_event(), INFINITE), WAIT_OBJECT_0);
        EXPECT_TRUE(reader.byte_read());
        return reader.take();
    }

    HANDLE read_end_ { nullptr };
    HANDLE write_end_ { nullptr };
};

TEST_F(PipeByteReaderTest, ReadsOnlyTheBytesAskedForInOrderThenTheEnd)
{
    PipeByteReader reader { read_end_ };
    write("ab");
    EXPECT_EQ(next(reader), std::optional<std::uint8_t> { 'a' });
    // The rest stays in the pipe until asked for.
    EXPECT_EQ(left_in_pipe(), 1U);
    EXPECT_EQ(next(reader), std::optional<std::uint8_t> { 'b' });
    close_writer();
    EXPECT_EQ(next(reader), std::nullopt);
}

// A read of a silent pipe waits for its byte: it neither says it is read
// nor takes the pipe's end for the silence.
TEST_F(PipeByteReaderTest, WaitsForAByteThatComesLater)
{
    PipeByteReader reader { read_end_ };
    reader.ask();
    EXPECT_FALSE(reader.byte_read());
    EXPECT_EQ(WaitForSingleObject(reader.byte_read_event(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    write("z");
    EXPECT_EQ(next(reader), std::optional<std::uint8_t> { 'z' });
}

// Asking again before the byte is taken reads no second byte.
TEST_F(PipeByteReaderTest, AskingTwiceReadsOneByte)
{
    PipeByteReader reader { read_end_ };
    write("xy");
    reader.ask();
    EXPECT_EQ(next(reader), std::optional<std::uint8_t> { 'x' });
    EXPECT_EQ(left_in_pipe(), 1U);
}

} // namespace
} // namespace vordel::platform
