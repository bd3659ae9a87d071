#include "app/statement_costs.h"
#include "runtime/pace/machines.h"
#include "runtime/pace/service_costs.h"

#include <gtest/gtest.h>
#include <string>

namespace vordel::runtime::pace {
namespace {

TEST(PaceCost, MachinesAreNamedAsTheUserSpellsThem)
{
    EXPECT_EQ(machine_named("8088"), Machine::pc_8088);
    EXPECT_EQ(machine_named("80286"), Machine::at_80286);
    EXPECT_EQ(machine_named("none"), Machine::none);
    EXPECT_EQ(machine_named("286"), std::nullopt);
    EXPECT_EQ(machine_named(""), std::nullopt);
}

// A single-precision store, worked out from the published counts by hand:
// FSTP m32 takes 89 coprocessor cycles; the 8088 spends 2 on the escape, 9
// on the address, 4 bytes at 4 cycles and 4 on the FWAIT; the 80286 2 on the
// escape, 2 words through its port at 6 cycles and 3 on the WAIT.
TEST(PaceCost, AStoreCostsItsInstructionsAndTheirBus)
{
    EXPECT_EQ(cycles_of(sequence::store_single, Machine::pc_8088), (Cycles { 31, 89 }));
    EXPECT_EQ(cycles_of(sequence::store_single, Machine::at_80286), (Cycles { 17, 89 }));
    EXPECT_EQ(cycles_of(sequence::store_single, Machine::none), (Cycles {}));
}

// The pause's countdown: 200,200 LOOPs of 17 cycles on the 8088 at
// 4.77 MHz, of 10 on the 80286 at 8 MHz.
TEST(PaceCost, ThePauseLastsAsLongAsItsCountdown)
{
    EXPECT_EQ(picoseconds(pause_countdown_cycles(Machine::pc_8088), Machine::pc_8088), 713'093'374'082U);
    EXPECT_EQ(picoseconds(pause_countdown_cycles(Machine::at_80286), Machine::at_80286), 250'250'000'000U);
}

TEST(PaceCost, EachServiceCostsWhatItsInstructionsDo)
{
    struct Case {
        const char* service;
        Cycles on_8088;
        Cycles on_80286;
    } const cases[] = {
        { "real_power", real_power_cycles(Machine::pc_8088), real_power_cycles(Machine::at_80286) },
        { "real_log", real_log_cycles(Machine::pc_8088), real_log_cycles(Machine::at_80286) },
        { "real_atan", real_atan_cycles(Machine::pc_8088), real_atan_cycles(Machine::at_80286) },
        { "plot_point", plot_point_cycles(Machine::pc_8088), plot_point_cycles(Machine::at_80286) },
        { "pixel", write_pixel_cycles(Machine::pc_8088), write_pixel_cycles(Machine::at_80286) },
        { "character", draw_character_cycles(Machine::pc_8088), draw_character_cycles(Machine::at_80286) },
        { "point statements", app::point_statements_cycles(Machine::pc_8088),
            app::point_statements_cycles(Machine::at_80286) },
    };
    const Cycles expected[][2] = {
        { { 452, 2268 }, { 226, 2268 } },
        { { 257, 1039 }, { 111, 1039 } },
        { { 376, 967 }, { 177, 967 } },
        { { 575, 804 }, { 284, 804 } },
        { { 155, 0 }, { 90, 0 } },
        { { 1000, 0 }, { 466, 0 } },
        { { 2068, 7723 }, { 1011, 7723 } },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].service);
        EXPECT_EQ(cases[i].on_8088, expected[i][0]);
        EXPECT_EQ(cases[i].on_80286, expected[i][1]);
    }
}

// The coprocessor's instructions cost the same cycles on both machines;
// only its clock differs, so the AT's picture is the shorter by its clock
// and its faster processor alone.
TEST(PaceCost, TheCoprocessorsShareTheirCounts)
{
    for (const InstructionRow& row : instruction_rows) {
        if (row.unit == Unit::coprocessor) {
            SCOPED_TRACE(static_cast<int>(row.instruction));
            EXPECT_EQ(row.on_8088, row.on_80286);
        }
    }
}

} // namespace
} // namespace vordel::runtime::pace
