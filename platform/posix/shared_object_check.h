#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vordel::platform {

// What an ELF file is built for. A module loads only into a process built
// for the same.
struct ElfTarget {
    std::uint8_t elf_class { 0 }; // ELFCLASS32 or ELFCLASS64
    std::uint8_t data_encoding { 0 }; // ELFDATA2LSB or ELFDATA2MSB
    std::uint16_t machine { 0 }; // EM_X86_64, EM_AARCH64, ...

    friend constexpr bool operator==(ElfTarget, ElfTarget) = default;
};

// The target named by an ELF header at the start of these bytes; none when
// they do not start with one.
std::optional<ElfTarget> elf_target(std::span<const std::uint8_t> start);

// The target of the running process, read from its executable.
std::optional<ElfTarget> own_elf_target();

// Why a file is not a complete shared object for `wanted`, or none when it
// looks like one: its ELF header, its program and section header tables and
// every loadable segment lie within the file's size. Loading a truncated
// object maps pages past its end, and touching them ends the process with
// SIGBUS, so this is checked before the object is loaded. `start` is the
// beginning of the file and must hold the program header table, which
// linkers put right after the ELF header. `wanted` has this process's byte
// order.
std::optional<std::string> shared_object_flaw(
    std::span<const std::uint8_t> start, std::uint64_t file_size_bytes, ElfTarget wanted);

// The same for the file at `path`, which must be a regular file: a FIFO,
// device, directory or socket is refused without waiting on it.
std::optional<std::string> shared_object_file_flaw(const std::string& path, ElfTarget wanted);

} // namespace vordel::platform
