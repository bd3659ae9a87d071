/*
 * Checks how a screen is saved as a PNG, both under the first free name of a list and over a file
 * at a given path. Each test prepares a folder of its own, calls write_new_snapshot or
 * write_snapshot, then compares the whole folder listing as well as the files' contents. That way
 * a leftover partial file shows up as an extra name. FileSizeLimit stands in for a full disk
 * during one of the tests.
 */
#include "platform/posix/snapshot_file.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace vordel::platform {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream in { path, std::ios::binary };
    return { std::istreambuf_iterator<char> { in }, std::istreambuf_iterator<char> {} };
}

void write_text(const fs::path& path, const std::string& text)
{
    std::ofstream { path, std::ios::binary } << text;
}

bool is_png(const fs::path& path)
{
    // The eight bytes are the signature every PNG begins with; the rest of the picture is not
    // looked at.
    return contents(path).starts_with("\x89PNG\r\n\x1A\n");
}

// A graphics screen of noise, whose PNG is some kilobytes, and a folder of
// the test's own that the test works in.
class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string folder = (fs::temp_directory_path() / "vordel-snapshot-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        work = folder;
        shown.display_mode = 4;
        shown.frame_buffer.reset(320, 200);
        // The fixed seed gives the same picture in each run. The top two bits of the 32-bit state
        // make pixels from 0 to 3, so 64000 pixels carry 16000 bytes' worth of noise, which keeps
        // the file above the 4096 bytes allowed in the full disk test.
        std::uint32_t noise = 1;
        for (int y = 0; y < 200; ++y) {
            for (std::uint8_t& pixel : shown.frame_buffer.row(y)) {
                noise = noise * 1664525U + 1013904223U;
                pixel = static_cast<std::uint8_t>(noise >> 30U);
            }
        }
    }
    void TearDown() override { fs::remove_all(work); }

    // A set sorts the names, so the order in which the directory lists them does not matter.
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

TEST_F(SnapshotTest, PrtScTakesTheFirstFreeNameAndTouchesNoOtherFile)
{
    write_text(work / "a.png", "keep");
    // The link leads to a file that does not exist. A test for existence that follows links would
    // take b.png for free, and writing through it would create elsewhere.png.
    fs::create_symlink(work / "elsewhere.png", work / "b.png");
    const std::vector<std::string> names { (work / "a.png").string(), (work / "b.png").string(),
        (work / "c.png").string() };
    const NewSnapshot result = write_new_snapshot(shown, names);
    // The text after << is evaluated only when the check fails, which is when failure holds a
    // value to dereference.
    EXPECT_FALSE(result.failure) << result.failure->line();
    EXPECT_EQ(result.path, names[2]);
    EXPECT_EQ(contents(work / "a.png"), "keep");
    EXPECT_TRUE(fs::is_symlink(work / "b.png"));
    EXPECT_TRUE(is_png(work / "c.png"));
    EXPECT_EQ(files(), (std::set<std::string> { "a.png", "b.png", "c.png" })) << "the link led nowhere new";
}

TEST_F(SnapshotTest, PrtScWithEveryNameTakenSaysWhyAndLeavesNothing)
{
    write_text(work / "a.png", "keep");
    const std::vector<std::string> names { (work / "a.png").string() };
    const NewSnapshot result = write_new_snapshot(shown, names);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->line(),
        "vordel: snapshot " + names[0] + " not written: every name for it is taken\n");
    EXPECT_EQ(files(), (std::set<std::string> { "a.png" }));
    EXPECT_EQ(contents(work / "a.png"), "keep");
}

// A disk that fills up is a file size limit here, below the picture's
// size and above the message's: writing past it fails with EFBIG once
// SIGXFSZ is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Ignored before the limit is lowered, so that no write can meet the limit while the
        // signal still ends the program.
        previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Only the soft limit goes down. An unprivileged process cannot raise a hard limit again,
        // and the destructor has to put the old value back.
        const rlimit limited { bytes, previous_.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undone in reverse order: the limit is lifted before SIGXFSZ gets its former action back.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_signal_);
    }
    // A copy would restore the limit and the signal a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_ {};
    void (*previous_signal_)(int) { SIG_DFL };
};

TEST_F(SnapshotTest, AFullDiskKeepsTheOldFileAndLeavesNoPartOfTheNewOne)
{
    // These 4000 bytes are written before the limit applies; the new picture is what must run into
    // it.
    const std::string old_picture(4000, 'o');
    write_text(work / "old.png", old_picture);
    for (const bool new_name : { false, true }) {
        SCOPED_TRACE(new_name ? "PrtSc" : "the end of the run");
        const std::vector<std::string> names { (work / "new.png").string() };
        std::optional<SnapshotFailure> failure;
        {
            // The limit lasts for this block alone, so it is gone before the checks below report
            // anything.
            const FileSizeLimit full { 4096 };
            failure = new_name ? write_new_snapshot(shown, names).failure
                               : write_snapshot(shown, (work / "old.png").string());
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->why, "File too large");
        // An unchanged old file shows that it was not truncated before the new picture was
        // complete.
        EXPECT_EQ(contents(work / "old.png"), old_picture);
        EXPECT_EQ(files(), (std::set<std::string> { "old.png" }));
    }
}

TEST_F(SnapshotTest, OnlyARegularFileIsReplaced)
{
    const fs::path fifo = work / "fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(work / "folder.png");
    for (const fs::path& target : { fifo, work / "folder.png" }) {
        SCOPED_TRACE(target.string());
        const std::optional<SnapshotFailure> failure = write_snapshot(shown, target.string());
        ASSERT_TRUE(failure);
        EXPECT_EQ(
            failure->line(), "vordel: snapshot " + target.string() + " not written: not a regular file\n");
    }
    EXPECT_EQ(files(), (std::set<std::string> { "fifo.png", "folder.png" }));
    // The FIFO is still a FIFO, so no regular file was renamed over it.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(SnapshotTest, TheReplacedFileKeepsItsPermissions)
{
    write_text(work / "old.png", "old");
    // This is 0640, neither the 0644 a new file gets under the common umask 022 nor the 0600 of
    // mkstemp, so a match means the old permissions were carried over.
    fs::permissions(work / "old.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_FALSE(write_snapshot(shown, (work / "old.png").string()));
    EXPECT_TRUE(is_png(work / "old.png"));
    EXPECT_EQ(fs::status(work / "old.png").permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
} // namespace vordel::platform
