#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vordel::runtime::pace {

// The PCs whose pace a run can keep: the picture is drawn as fast as the
// host allows, or as fast as that machine would have drawn it.
enum class Machine : std::uint8_t {
    none = 0,
    pc_8088 = 1, // the first PC: an 8088 at 4.77 MHz with an 8087
    at_80286 = 2, // the AT: an 80286 at 8 MHz with an 80287
};

struct MachineRow {
    Machine machine { Machine::none };
    std::string_view name; // as the user spells it
    std::string_view summary;
    std::uint32_t processor_hz { 0 };
    std::uint32_t coprocessor_hz { 0 };
};

// The 8087 runs on the 8088's own clock. The 80287 divides the clock input
// by 3 where the 80286 divides it by 2, so it runs at 2/3 of the processor's
// rate: 5.33 MHz beside an 8 MHz 80286, as in the AT.
inline constexpr std::array machines {
    MachineRow { Machine::none, "none", "as fast as the host allows", 0, 0 },
    MachineRow {
        Machine::pc_8088, "8088", "an 8088 at 4.77 MHz with an 8087 at 4.77 MHz", 4'772'727, 4'772'727 },
    MachineRow { Machine::at_80286, "80286", "an 80286 at 8 MHz with an 80287 at 5.33 MHz (2/3)", 8'000'000,
        5'333'333 },
};

constexpr const MachineRow& machine_row(Machine machine)
{
    return machines[static_cast<std::size_t>(machine)];
}

constexpr std::optional<Machine> machine_named(std::string_view name)
{
    for (const MachineRow& row : machines) {
        if (row.name == name) {
            return row.machine;
        }
    }
    return std::nullopt;
}

static_assert(machine_row(Machine::at_80286).machine == Machine::at_80286);

} // namespace vordel::runtime::pace
