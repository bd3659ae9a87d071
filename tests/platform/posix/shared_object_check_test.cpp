/*
 * Runs the shared object checks on the built modules and on damaged copies of one of them. The
 * fixture loads the window module into memory and asks for the ELF target of the running
 * executable; the tests cut or alter copies of those bytes and compare the flaw reported with the
 * one expected. Some go through shared_object_flaw on bytes in memory, others through
 * shared_object_file_flaw on a path.
 */
#include "platform/posix/shared_object_check.h"

#include <cstdio>
#include <cstdlib>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vordel::platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> file_bytes(const fs::path& path)
{
    std::ifstream in { path, std::ios::binary };
    return { std::istreambuf_iterator<char> { in }, std::istreambuf_iterator<char> {} };
}

void write_file(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    // Truncating matters because flaw_of_file reuses one name: a shorter file must not keep the
    // tail of the one before.
    std::ofstream out { path, std::ios::binary | std::ios::trunc };
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The window module as built, and files made from it in a folder of the
// test's own.
class SharedObjectCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string folder = (fs::temp_directory_path() / "vordel-shared-object-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        work = folder;
        module = file_bytes(VORDEL_WINDOW_MODULE);
        // The tests change bytes at header offsets without a bounds check, so a module shorter
        // than the header must stop here. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_GT(module.size(), sizeof(Elf64_Ehdr));
        const auto own = own_elf_target();
        ASSERT_TRUE(own.has_value());
        target = *own;
    }
    void TearDown() override { fs::remove_all(work); }

    std::optional<std::string> flaw_of_file(std::span<const std::uint8_t> bytes) const
    {
        const fs::path path = work / "module.so";
        write_file(path, bytes);
        return shared_object_file_flaw(path.string(), target);
    }

    fs::path work;
    // The unaltered bytes; tests work on copies or on spans of them.
    std::vector<std::uint8_t> module;
    ElfTarget target;
};

TEST_F(SharedObjectCheck, TheBuiltModulesLookComplete)
{
    for (const char* built : { VORDEL_WINDOW_MODULE, VORDEL_TERMINAL_MODULE }) {
        SCOPED_TRACE(built);
        EXPECT_EQ(shared_object_file_flaw(built, target), std::nullopt);
        // A copy under another name must pass as well, which shows that writing and rereading the
        // bytes adds no flaw of its own to the other tests.
        EXPECT_EQ(flaw_of_file(file_bytes(built)), std::nullopt);
    }
}

TEST_F(SharedObjectCheck, TheExecutablesOwnTargetIsThisMachines)
{
    EXPECT_EQ(target.elf_class, sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32);
#if defined(__x86_64__)
    EXPECT_EQ(target.machine, EM_X86_64);
#elif defined(__aarch64__)
    EXPECT_EQ(target.machine, EM_AARCH64);
#endif
}

TEST_F(SharedObjectCheck, ATruncatedModuleIsRefused)
{
    const std::size_t size = module.size();
    // The cuts fall in different places: 3 is inside the four-byte magic number, 17 one byte into
    // e_type, 40 inside the 64-byte header and 74 just past it, while size - 1 lacks just the last
    // byte.
    const std::size_t lengths[] = { 0, 3, 17, 40, sizeof(Elf64_Ehdr) + 10, 4096, size / 2, size - 1 };
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(testing::Message() << "the first " << length << " of " << size << " bytes");
        const std::span<const std::uint8_t> start { module.data(), length };
        // Both the span and the stated size are the cut length, as they would be for a file that
        // really ends there.
        const auto flaw = shared_object_flaw(start, length, target);
        ASSERT_TRUE(flaw.has_value());
        EXPECT_TRUE(length == 0 ? *flaw == "empty" : flaw->starts_with("truncated")) << *flaw;
        // The check by path must word the flaw exactly as the check on bytes does.
        EXPECT_EQ(flaw_of_file(start), flaw);
    }
}

TEST_F(SharedObjectCheck, WhatIsNoSharedObjectForThisMachineIsRefused)
{
    // One byte is enough for the two-byte fields too: on a little-endian machine the first is the
    // low one, so e_type goes from 3 (ET_DYN) to 2 (ET_EXEC). For the class, 1 + 2 minus the own
    // class gives the other: 3 - 2 = 1 on a 64-bit machine.
    const auto changed = [this](std::size_t offset, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = module;
        bytes[offset] = value;
        return bytes;
    };
    const std::string text = "#!/bin/sh\necho a script, not a module\n";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* flaw;
    } const cases[] = {
        { "a script", { text.begin(), text.end() }, "not an ELF file" },
        { "a broken magic number", changed(1, 'X'), "not an ELF file" },
        { "the other class", changed(EI_CLASS, ELFCLASS32 + ELFCLASS64 - target.elf_class),
            "built for another kind of machine" },
        { "an executable", changed(offsetof(Elf64_Ehdr, e_type), ET_EXEC), "not a shared object" },
        { "another machine",
            changed(offsetof(Elf64_Ehdr, e_machine), EM_386 == target.machine ? EM_ARM : EM_386),
            "built for another machine" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(flaw_of_file(c.bytes), std::optional<std::string> { c.flaw });
    }
}

TEST_F(SharedObjectCheck, OnlyARegularFileIsRead)
{
    const fs::path fifo = work / "fifo.so";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO with no writer would block a reader forever.
    EXPECT_EQ(
        shared_object_file_flaw(fifo.string(), target), std::optional<std::string> { "not a regular file" });
    // A directory can be opened for reading, so a successful open alone does not show that there
    // is a file to check.
    EXPECT_EQ(
        shared_object_file_flaw(work.string(), target), std::optional<std::string> { "not a regular file" });
    const auto missing = shared_object_file_flaw((work / "missing.so").string(), target);
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->starts_with("cannot be opened")) << *missing;
}

} // namespace
} // namespace vordel::platform
