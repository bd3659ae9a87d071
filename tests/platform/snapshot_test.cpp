/*
 * Writes snapshots into a temporary folder and checks the files, the result and the message on
 * stderr. write_new_snapshot is given a list of names and may use only a free one, while
 * write_snapshot replaces the file of one given name. The fixture SnapshotTest supplies the screen
 * and the folder, and its files() lists the folder after a write, which also reveals a partial or
 * temporary file left behind. Failures are brought about for real: taken names, a lowered file
 * size limit, a FIFO and a directory in the way.
 */
#include "platform/render.h"
#include "platform/snapshot.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <png.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace vordel::platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, the same as an empty one; files() tells the two
// apart.
std::string contents(const fs::path& path)
{
    std::ifstream in { path, std::ios::binary };
    return { std::istreambuf_iterator<char> { in }, std::istreambuf_iterator<char> {} };
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file when
// this returns. An existing file is overwritten.
void write_text(const fs::path& path, const std::string& text)
{
    std::ofstream { path, std::ios::binary } << text;
}

bool is_png(const fs::path& path)
{
    // The eight signature bytes hold no NUL, so the literal is compared in full.
    return contents(path).starts_with("\x89PNG\r\n\x1A\n");
}

// A graphics screen of noise, whose PNG is some kilobytes, and a folder of
// the test's own that the test works in.
class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string folder = (fs::temp_directory_path() / "vordel-snapshot-XXXXXX").string();
        // mkdtemp replaces the six X in the string itself, so the folder's real name is known only
        // after the call.
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        work = folder;
        shown.display_mode = 4;
        shown.frame_buffer.reset(320, 200);
        std::uint32_t noise = 1;
        for (int y = 0; y < 200; ++y) {
            for (std::uint8_t& pixel : shown.frame_buffer.row(y)) {
                noise = noise * 1664525U + 1013904223U;
                // 64000 pixels of two noisy bits each are 16000 bytes that hardly compress, which
                // keeps the PNG above the limit of the full disk test.
                pixel = static_cast<std::uint8_t>(noise >> 30U);
            }
        }
    }
    // remove_all removes a symbolic link itself and does not follow it.
    void TearDown() override { fs::remove_all(work); }

    // Names alone, in a set because a directory is listed in no fixed order. A link that leads
    // nowhere is listed too.
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator { work }) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path work;
    Display shown;
};

TEST_F(SnapshotTest, PrtScTakesTheFirstFreeNameAndTouchesNoOtherFile)
{
    write_text(work / "a.png", "keep");
    // The target does not exist, so asking whether b.png exists through the link would say no. The
    // name must count as taken all the same, and writing must not create elsewhere.png.
    fs::create_symlink(work / "elsewhere.png", work / "b.png");
    const std::vector<std::string> names { (work / "a.png").string(), (work / "b.png").string(),
        (work / "c.png").string() };
    // Each capture must be ended by GetCapturedStderr before another one starts.
    testing::internal::CaptureStderr();
    const SnapshotResult result = write_new_snapshot(shown, names, SayFailure::now);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(result.written()) << result.failure;
    EXPECT_EQ(contents(work / "a.png"), "keep");
    EXPECT_TRUE(fs::is_symlink(work / "b.png"));
    EXPECT_TRUE(is_png(work / "c.png"));
    EXPECT_EQ(files(), (std::set<std::string> { "a.png", "b.png", "c.png" })) << "the link led nowhere new";
}

TEST_F(SnapshotTest, PrtScWithEveryNameTakenSaysSoAtOnceAndLeavesNothing)
{
    write_text(work / "a.png", "keep");
    const std::vector<std::string> names { (work / "a.png").string() };
    testing::internal::CaptureStderr();
    const SnapshotResult result = write_new_snapshot(shown, names, SayFailure::now);
    // The message names the first of the names, and SayFailure::now has it on stderr by the time
    // the call returns.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "vordel: snapshot " + names[0] + " not written: every name for it is taken\n");
    EXPECT_FALSE(result.written());
    EXPECT_EQ(files(), (std::set<std::string> { "a.png" }));
    EXPECT_EQ(contents(work / "a.png"), "keep");
}

// A PNG file decoded to RGB by libpng: its size and its pixels, row by row.
struct DecodedPng {
    int width_px { 0 };
    int height_px { 0 };
    std::vector<std::uint8_t> rgb;

    Rgb at(int x, int y) const
    {
        // Widened before the multiplication, then three bytes a pixel: in a picture 320 wide,
        // pixel (10, 2) starts at (2 * 320 + 10) * 3 = 1950.
        const std::size_t start = (static_cast<std::size_t>(y) * width_px + x) * 3;
        return { rgb[start], rgb[start + 1], rgb[start + 2] };
    }
};

// The size is filled in only once the whole picture has been read, so any failure leaves 0 by 0
// and the caller's ASSERT on the size catches it.
DecodedPng decoded(const fs::path& path)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    DecodedPng out;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return out;
    }
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE depends on the format, which must therefore be set before it.
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0) {
        out.width_px = static_cast<int>(image.width);
        out.height_px = static_cast<int>(image.height);
    }
    return out;
}

TEST_F(SnapshotTest, EachScreenPixelBecomesAnEqualBlockOfTheFile)
{
    Display text;
    text.cell(1, 1) = TextCell { 'A', 0x1E };
    text.cell(25, 80) = TextCell { 0xDB, 0x4C };
    struct Case {
        const char* what;
        const Display* screen;
        PixelBlock block;
    } const cases[] = {
        { "the graphics screen as it is", &shown, {} },
        { "the graphics screen at 4:3", &shown, { 5, 6 } },
        { "the text screen at 4:3", &text, { 5, 12 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RgbImage screen = render_rgb(*c.screen);
        const std::vector<std::string> names { (work / "enlarged.png").string() };
        ASSERT_TRUE(write_new_snapshot(*c.screen, names, SayFailure::now, c.block).written());
        const DecodedPng file = decoded(names[0]);
        ASSERT_EQ(file.width_px, screen.width_px * c.block.across);
        ASSERT_EQ(file.height_px, screen.height_px * c.block.down);
        int wrong = 0;
        for (int y = 0; y < file.height_px; ++y) {
            for (int x = 0; x < file.width_px; ++x) {
                wrong += file.at(x, y) != screen.at(x / c.block.across, y / c.block.down) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
        // The next case uses the same name, and write_new_snapshot would find it taken.
        fs::remove(names[0]);
    }
}

// A disk that fills up is a file size limit here, below the picture's
// size and above the message's: writing past it fails with EFBIG once
// SIGXFSZ is ignored.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, since SIGXFSZ would otherwise end the process
    // at the first write past it. Only the soft limit changes; the hard one stays, so that the old
    // value can be set again without privileges.
    explicit FileSizeLimit(rlim_t bytes)
    {
        previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limited { bytes, previous_.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // In the reverse order: the limit is lifted while the signal is still ignored.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_signal_);
    }
    // A copy would restore the limit and the signal a second time, perhaps in the middle of
    // another scope.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_ {};
    void (*previous_signal_)(int) { SIG_DFL };
};

TEST_F(SnapshotTest, AFullDiskKeepsTheOldFileAndLeavesNoPartOfTheNewOne)
{
    // 4000 bytes, written before the limit applies; any change by the failed write shows in the
    // comparison below.
    const std::string old_picture(4000, 'o');
    write_text(work / "old.png", old_picture);
    for (const bool new_name : { false, true }) {
        SCOPED_TRACE(new_name ? "PrtSc" : "the end of the run");
        const std::vector<std::string> names { (work / "new.png").string() };
        testing::internal::CaptureStderr();
        // Declared outside the block so that it outlives the limit, which covers the whole process
        // and should hold for the write alone.
        SnapshotResult result;
        {
            // Captured stderr goes to a file as well, so the limit must leave room for the message
            // while being too small for the picture.
            const FileSizeLimit full { 4096 };
            result = new_name ? write_new_snapshot(shown, names, SayFailure::now)
                              : write_snapshot(shown, (work / "old.png").string(), SayFailure::now);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.failure, "File too large");
        EXPECT_NE(said.find(" not written: File too large\n"), std::string::npos) << said;
        EXPECT_EQ(contents(work / "old.png"), old_picture);
        // In the second pass this means that new.png does not exist at all, not even empty.
        EXPECT_EQ(files(), (std::set<std::string> { "old.png" }));
    }
}

TEST_F(SnapshotTest, OnlyARegularFileIsReplaced)
{
    const fs::path fifo = work / "fifo.png";
    // Opening a FIFO for writing blocks until someone reads from it, so a write that did not look
    // at the kind of file first could hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(work / "folder.png");
    for (const fs::path& target : { fifo, work / "folder.png" }) {
        SCOPED_TRACE(target.string());
        testing::internal::CaptureStderr();
        const SnapshotResult result = write_snapshot(shown, target.string(), SayFailure::now);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "vordel: snapshot " + target.string() + " not written: not a regular file\n");
        EXPECT_FALSE(result.written());
    }
    EXPECT_EQ(files(), (std::set<std::string> { "fifo.png", "folder.png" }));
    // Still a FIFO: it was not replaced by a regular file of the same name.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(SnapshotTest, TheReplacedFileKeepsItsPermissions)
{
    write_text(work / "old.png", "old");
    // Mode 0640, set explicitly so that the umask has no part in it. A replacement made as a new
    // file has to take the mode over from the old one.
    fs::permissions(work / "old.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(write_snapshot(shown, (work / "old.png").string(), SayFailure::now).written());
    EXPECT_TRUE(is_png(work / "old.png"));
    EXPECT_EQ(fs::status(work / "old.png").permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
} // namespace vordel::platform
