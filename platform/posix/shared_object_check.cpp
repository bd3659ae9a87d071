/*
 * Judges from a file's first bytes and its size whether it is a complete ELF shared object for a
 * given target, and gives the reason as text when it is not. shared_object_file_flaw opens and
 * measures the file, then hands its beginning to shared_object_flaw, which compares magic, class
 * and byte order before choosing the 32-bit or 64-bit elf_flaw to check the tables and segments.
 * Each check relies on those before it, so their order matters.
 */
#include "platform/posix/shared_object_check.h"

#include "platform/posix/open_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <sys/stat.h>
#include <vector>

namespace vordel::platform {

namespace {

// How much of a file's beginning is read: its ELF header and the program
// headers after it, with room to spare.
constexpr std::size_t start_bytes_read = 64 * 1024;

// e_machine's place in the header, the same in both classes.
constexpr std::size_t machine_offset = EI_NIDENT + 2;

bool ends_within(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    // Subtracting avoids the wrap that offset + length could have: offset 90 and length 20 in size
    // 100 fail, as 20 > 10.
    return offset <= size && length <= size - offset;
}

// Fields are read in the process's own byte order, so the caller must have matched class and
// encoding first.
template <typename Header, typename ProgramHeader>
std::optional<std::string> elf_flaw(
    std::span<const std::uint8_t> start, std::uint64_t file_size_bytes, std::uint16_t machine)
{
    Header header {};
    if (start.size() < sizeof header || file_size_bytes < sizeof header) {
        return "truncated (shorter than its ELF header)";
    }
    std::memcpy(&header, start.data(), sizeof header);
    if (header.e_type != ET_DYN) {
        return "not a shared object";
    }
    if (header.e_machine != machine) {
        return "built for another machine";
    }
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(ProgramHeader)) {
        return "no program header table";
    }
    // Widened first, as 65535 * 65535 would overflow int.
    const std::uint64_t program_headers_bytes = std::uint64_t { header.e_phnum } * header.e_phentsize;
    if (!ends_within(header.e_phoff, program_headers_bytes, file_size_bytes)) {
        return "truncated (its program headers end past the end of the file)";
    }
    const std::uint64_t section_headers_bytes = std::uint64_t { header.e_shnum } * header.e_shentsize;
    if (header.e_shnum != 0 && !ends_within(header.e_shoff, section_headers_bytes, file_size_bytes)) {
        return "truncated (its section headers end past the end of the file)";
    }
    // The loop below copies from the bytes read, not from the file, so the table must also end
    // within them.
    if (!ends_within(header.e_phoff, program_headers_bytes, start.size())) {
        return "its program headers are not at its start";
    }
    for (std::uint16_t index = 0; index < header.e_phnum; ++index) {
        ProgramHeader segment {};
        std::memcpy(
            &segment, start.data() + header.e_phoff + std::size_t { index } * sizeof segment, sizeof segment);
        // The size in the file counts, not p_memsz, which may be larger for zero-filled data.
        if (segment.p_type == PT_LOAD && !ends_within(segment.p_offset, segment.p_filesz, file_size_bytes)) {
            return "truncated (a loadable segment ends past the end of the file)";
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ElfTarget> elf_target(std::span<const std::uint8_t> start)
{
    // The size is tested first, so that the comparison and the indexing below stay within the
    // bytes.
    if (start.size() < machine_offset + 2 || std::memcmp(start.data(), ELFMAG, SELFMAG) != 0) {
        return std::nullopt;
    }
    const std::uint8_t data_encoding = start[EI_DATA];
    const std::uint8_t low = start[machine_offset];
    const std::uint8_t high = start[machine_offset + 1];
    // Put together byte by byte, so either order works: 0x3E 0x00 in little-endian and 0x00 0x3E
    // in big-endian both give 62.
    const auto machine
        = static_cast<std::uint16_t>(data_encoding == ELFDATA2MSB ? (low << 8U) | high : (high << 8U) | low);
    return ElfTarget { start[EI_CLASS], data_encoding, machine };
}

std::optional<ElfTarget> own_elf_target()
{
    const FileDescriptor executable = open_without_waiting("/proc/self/exe");
    if (executable.get() < 0) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> start = read_start(executable.get(), sizeof(Elf64_Ehdr));
    return elf_target(start);
}

std::optional<std::string> shared_object_flaw(
    std::span<const std::uint8_t> start, std::uint64_t file_size_bytes, ElfTarget wanted)
{
    if (file_size_bytes == 0) {
        return "empty";
    }
    // Compares only the magic bytes present, so a file cut off after two correct ones is reported
    // as truncated, not as something other than ELF.
    const std::size_t magic_bytes = std::min<std::size_t>(start.size(), SELFMAG);
    if (magic_bytes == 0 || std::memcmp(start.data(), ELFMAG, magic_bytes) != 0) {
        return "not an ELF file";
    }
    const std::optional<ElfTarget> target = elf_target(start);
    if (!target) {
        return "truncated (shorter than its ELF header)";
    }
    if (target->elf_class != wanted.elf_class || target->data_encoding != wanted.data_encoding) {
        return "built for another kind of machine";
    }
    if (wanted.elf_class == ELFCLASS64) {
        return elf_flaw<Elf64_Ehdr, Elf64_Phdr>(start, file_size_bytes, wanted.machine);
    }
    return elf_flaw<Elf32_Ehdr, Elf32_Phdr>(start, file_size_bytes, wanted.machine);
}

std::optional<std::string> shared_object_file_flaw(const std::string& path, ElfTarget wanted)
{
    const FileDescriptor file = open_without_waiting(path);
    if (file.get() < 0) {
        return std::string { "cannot be opened: " } + std::strerror(errno);
    }
    struct stat status { };
    // Asks the open descriptor, not the path, so the file examined is the one read.
    if (::fstat(file.get(), &status) != 0) {
        return std::string { "cannot be examined: " } + std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    const std::vector<std::uint8_t> start
        = read_start(file.get(), std::min<std::uint64_t>(size, start_bytes_read));
    return shared_object_flaw(start, size, wanted);
}

} // namespace vordel::platform
