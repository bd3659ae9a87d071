/*
 * Checks that read_small_regular_file gives back the text of a regular file up to the limit it is
 * passed, and nothing for the other paths tried here. The fixture makes a temporary folder for the
 * test and removes it with all it holds. One table pairs a path with the size expected, or with
 * none, and a single loop runs through it.
 */
#include "platform/posix/open_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vordel::platform {
namespace {

constexpr std::size_t most_bytes = 64 * 1024;

class SmallRegularFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the real name over the XXXXXX, so the pattern must be a writable string
        // that is copied to folder_ only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "vordel-open-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }
    std::string written(const char* name, std::size_t size) const
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the path is handed on.
        std::ofstream { path(name) } << std::string(size, 'x');
        return path(name);
    }

    std::filesystem::path folder_;
};

TEST_F(SmallRegularFile, OnlyARegularFileWithinTheLimitIsRead)
{
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", path("zero"));
    std::filesystem::create_directory(path("folder"));
    // A file far past the limit, without the disk to hold it.
    std::filesystem::resize_file(written("huge", 0), std::uintmax_t { 4 } << 30);
    // A link counts as what it leads to: this one is read as 5 bytes, the one to /dev/zero is
    // refused.
    std::filesystem::create_symlink(written("linked", 5), path("link"));
    struct Case {
        std::string path;
        std::optional<std::size_t> size; // none: not read
    } const cases[] = {
        { written("small", 10), 10 },
        { written("empty", 0), 0 },
        { written("at_limit", most_bytes), most_bytes },
        { written("past_limit", most_bytes + 1), std::nullopt },
        { path("huge"), std::nullopt },
        { path("fifo"), std::nullopt },
        { path("zero"), std::nullopt },
        { path("folder"), std::nullopt },
        { path("missing"), std::nullopt },
        { path("link"), 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<std::string> text = read_small_regular_file(c.path, most_bytes);
        // Once both are known to agree, a text that is there means c.size may be dereferenced
        // below.
        ASSERT_EQ(text.has_value(), c.size.has_value());
        if (text) {
            EXPECT_EQ(text->size(), *c.size);
        }
    }
}

} // namespace
} // namespace vordel::platform
