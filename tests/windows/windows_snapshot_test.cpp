/*
 * Checks the PNG snapshots that write_snapshot and write_new_snapshot make, using real files in a
 * temporary folder. The fixture gives each test an empty folder and the same noisy screen. The
 * tests then write through the two functions and judge the result from disk: read_png takes the
 * file apart without the writer's code, and files() lists what the folder holds, so a stray
 * leftover shows up as well as a wrong picture.
 */
#include "platform/windows/snapshot_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#include <windows.h>
#include <zlib.h>

namespace vordel::platform {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    // Binary mode matters on Windows: text mode would turn the \r\n in the PNG signature into \n
    // and stop reading at its \x1A.
    std::ifstream in { path, std::ios::binary };
    return { std::istreambuf_iterator<char> { in }, std::istreambuf_iterator<char> {} };
}

void write_text(const fs::path& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the text is written out and the
    // file is no longer held open when the test goes on.
    std::ofstream { path, std::ios::binary } << text;
}

// PNG stores its numbers with the high byte first: the bytes 00 00 01 40 give 0x140, which is 320.
// The cast to an unsigned byte keeps values from 0x80 up from being sign-extended into the bits
// above.
std::uint32_t u32_at(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8U | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// A PNG file read back with nothing but zlib: its chunks' types in order
// (each checked against its CRC), its header and palette, and its rows
// inflated.
struct ReadPng {
    std::vector<std::string> chunks;
    std::string header;
    std::string palette;
    std::string rows;
};

ReadPng read_png(const std::string& file)
{
    ReadPng png;
    EXPECT_TRUE(file.starts_with("\x89PNG\r\n\x1A\n"));
    std::string compressed;
    // Starts after the 8-byte signature. A chunk is a length, a type, the data and a CRC, so it
    // takes 12 bytes beyond its data.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = u32_at(file, at);
        const std::string type = file.substr(at + 4, 4);
        const std::string data = file.substr(at + 8, length);
        const auto* typed = reinterpret_cast<const Bytef*>(file.data() + at + 4);
        // The CRC covers the type and the data but not the length, hence 4 + length bytes starting
        // at the type.
        EXPECT_EQ(crc32(0, typed, 4 + length), u32_at(file, at + 8 + length)) << type;
        png.chunks.push_back(type);
        if (type == "IHDR") {
            png.header = data;
        } else if (type == "PLTE") {
            png.palette = data;
        } else if (type == "IDAT") {
            // All IDAT chunks together carry one zlib stream, so they are joined before inflating;
            // one piece alone would not inflate.
            compressed += data;
        }
        at += 12 + length;
    }
    std::string rows(1U << 20U, '\0');
    // Goes in as the room available and comes back as the inflated length, to which the rows are
    // then cut. Rows beyond 1 MiB would fail the check for Z_OK.
    uLongf size = static_cast<uLongf>(rows.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                  reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size())),
        Z_OK);
    rows.resize(size);
    png.rows = rows;
    return png;
}

// A graphics screen of noise, whose PNG is some kilobytes, and a folder of
// the test's own that the test works in.
class WindowsSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep test runs going on at the same time out of each
        // other's folders.
        work = fs::temp_directory_path()
            / ("vordel-snapshot-" + std::to_string(GetCurrentProcessId()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work);
        shown.display_mode = 4;
        shown.frame_buffer.reset(320, 200);
        // A fixed seed gives the same pixels on every run.
        std::uint32_t noise = 1;
        for (int y = 0; y < 200; ++y) {
            for (std::uint8_t& pixel : shown.frame_buffer.row(y)) {
                noise = noise * 1664525U + 1013904223U;
                // The top two bits give a colour number from 0 to 3; the low bits of such a
                // generator repeat after very few steps. The first pixel comes from 1015568748,
                // which is below 2^30, so it is 0.
                pixel = static_cast<std::uint8_t>(noise >> 30U);
            }
        }
    }
    void TearDown() override { fs::remove_all(work); }

    // Subfolders are listed too, and the set makes the order in which the directory is walked
    // irrelevant.
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator { work }) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path work;
    VideoMemory shown;
};

TEST_F(WindowsSnapshotTest, ThePngHoldsTheScreensColourNumbersInItsPalette)
{
    const std::string path = (work / "shot.png").string();
    ASSERT_FALSE(write_snapshot(shown, path));
    const ReadPng png = read_png(contents(path));
    // Noise hardly compresses, so the picture data spans two IDAT chunks here; a change to the
    // noise or the screen size can change that count.
    EXPECT_EQ(png.chunks, (std::vector<std::string> { "IHDR", "PLTE", "IDAT", "IDAT", "IEND" }));
    // 320 x 200, 2 bits of palette colour, no interlace.
    EXPECT_EQ(png.header, std::string("\0\0\1\x40\0\0\0\xC8\2\3\0\0\0", 13));
    // Four colours of three bytes each.
    EXPECT_EQ(png.palette.size(), 12U);
    // Each row is one filter byte and 320 / 4 = 80 bytes of pixels. The loop below cuts the rows
    // by this size, so a mismatch ends the test here.
    ASSERT_EQ(png.rows.size(), 81U * 200U);
    for (int y = 0; y < 200; ++y) {
        const std::string row = png.rows.substr(static_cast<std::size_t>(y) * 81, 81);
        ASSERT_EQ(row[0], '\0') << "rows are unfiltered";
        for (int x = 0; x < 320; ++x) {
            const auto byte = static_cast<std::uint8_t>(row[1 + static_cast<std::size_t>(x) / 4]);
            // The leftmost pixel sits in the highest bits. For x = 5 the byte is row[2] and the
            // shift is 4, which picks the second pair from the left.
            const int number = byte >> (6 - 2 * (x % 4)) & 3;
            ASSERT_EQ(number, shown.frame_buffer.at(x, y)) << x << "," << y;
        }
    }
}

TEST_F(WindowsSnapshotTest, TheEndOfTheRunReplacesTheOldFileWhole)
{
    // Longer than the new PNG, so writing over it in place without truncating would leave a tail
    // of old bytes after IEND.
    write_text(work / "old.png", std::string(100000, 'o'));
    const auto failure = write_snapshot(shown, (work / "old.png").string());
    // The streamed message is evaluated only when the check fails, so an empty failure is not
    // dereferenced.
    EXPECT_FALSE(failure) << failure->line();
    EXPECT_EQ(read_png(contents(work / "old.png")).rows.size(), 81U * 200U);
    EXPECT_EQ(files(), (std::set<std::string> { "old.png" }));
}

TEST_F(WindowsSnapshotTest, PrtScTakesTheFirstFreeNameAndTouchesNoOtherFile)
{
    write_text(work / "a.png", "keep");
    const std::vector<std::string> names { (work / "a.png").string(), (work / "b.png").string() };
    const NewSnapshot result = write_new_snapshot(shown, names);
    EXPECT_FALSE(result.failure) << result.failure->line();
    EXPECT_EQ(result.path, names[1]);
    EXPECT_EQ(contents(work / "a.png"), "keep");
    EXPECT_EQ(files(), (std::set<std::string> { "a.png", "b.png" }));

    // Relies on the call above having made b.png: now both names exist, and the refusal quotes the
    // first of them.
    const NewSnapshot taken = write_new_snapshot(shown, names);
    ASSERT_TRUE(taken.failure);
    EXPECT_EQ(
        taken.failure->line(), "vordel: snapshot " + names[0] + " not written: every name for it is taken\n");
    EXPECT_EQ(files(), (std::set<std::string> { "a.png", "b.png" }));
}

// A file another program holds open without sharing it cannot be replaced:
// it stays as it was, and no part of the new one is left beside it. A
// folder in the target's place, or a folder that is not there, is refused.
TEST_F(WindowsSnapshotTest, AFailedWriteKeepsTheOldFileAndLeavesNothingElse)
{
    write_text(work / "held.png", "old");
    fs::create_directory(work / "folder.png");
    // A share mode of 0 shuts out other opens for reading, writing or deleting, even from this
    // process, until the handle is closed.
    const HANDLE held = CreateFileA((work / "held.png").string().c_str(), GENERIC_READ, 0, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    struct Case {
        fs::path target;
        std::string why; // empty: the system's words
    } const kCases[] = {
        { work / "held.png", "" },
        { work / "folder.png", "not a regular file" },
        { work / "missing" / "new.png", "" },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.target.string());
        const auto failure = write_snapshot(shown, c.target.string());
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->name, c.target.string());
        EXPECT_TRUE(c.why.empty() ? !failure->why.empty() : failure->why == c.why) << failure->why;
    }
    // Must come before the file is read back below and before TearDown removes the folder; the
    // open handle would block both.
    CloseHandle(held);
    EXPECT_EQ(contents(work / "held.png"), "old");
    // Also shows that the missing parent folder was not created along the way.
    EXPECT_EQ(files(), (std::set<std::string> { "folder.png", "held.png" }));
}

} // namespace
} // namespace vordel::platform
