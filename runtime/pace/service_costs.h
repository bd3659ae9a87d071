#pragma once

#include "runtime/pace/instruction_costs.h"
#include "runtime/pace/machines.h"

#include <cstdint>
#include <initializer_list>
#include <span>

namespace vordel::runtime::pace {

// An instruction a service executes, and how often.
struct Step {
    Instruction instruction { Instruction::fld_single };
    std::uint32_t times { 1 };
};

// The clock cycles a sequence costs on a machine: the processor's and the
// coprocessor's, each in its own clock. Compiled code waits for each
// coprocessor instruction before the next, so the two add up in time.
struct Cycles {
    std::uint64_t processor { 0 };
    std::uint64_t coprocessor { 0 };

    constexpr Cycles& operator+=(const Cycles& other)
    {
        processor += other.processor;
        coprocessor += other.coprocessor;
        return *this;
    }
    constexpr bool operator==(const Cycles&) const = default;
};

constexpr Cycles cycles_of(Step step, Machine machine)
{
    if (machine == Machine::none) {
        return {};
    }
    const InstructionRow& row = instruction_row(step.instruction);
    const BusRow& bus = bus_row(machine);
    const std::uint64_t own = machine == Machine::pc_8088 ? row.on_8088 : row.on_80286;
    std::uint64_t processor = row.video_accesses * std::uint64_t { bus.video_wait };
    std::uint64_t coprocessor = 0;
    if (row.unit == Unit::coprocessor) {
        coprocessor = own;
        processor += bus.escape + row.memory_bytes * std::uint64_t { bus.per_operand_byte };
        processor += row.memory_bytes > 0 ? bus.memory_address : 0;
    } else {
        processor += own;
    }
    return { processor * step.times, coprocessor * step.times };
}

constexpr Cycles cycles_of(std::span<const Step> steps, Machine machine)
{
    Cycles total;
    for (const Step step : steps) {
        total += cycles_of(step, machine);
    }
    return total;
}

// Cycles of a clock in picoseconds, rounded: whole seconds first, so that
// a whole run's count does not overflow.
constexpr std::uint64_t picoseconds(std::uint64_t cycles, std::uint64_t hz)
{
    constexpr std::uint64_t per_second = 1'000'000'000'000;
    return cycles / hz * per_second + ((cycles % hz) * per_second + hz / 2) / hz;
}

// The modelled time of some cycles, in picoseconds: whole ones, so that a
// run's total adds up exactly however it is split.
constexpr std::uint64_t picoseconds(Cycles cycles, Machine machine)
{
    if (machine == Machine::none) {
        return 0;
    }
    const MachineRow& row = machine_row(machine);
    return picoseconds(cycles.processor, row.processor_hz)
        + picoseconds(cycles.coprocessor, row.coprocessor_hz);
}

namespace sequence {

using enum Instruction;

// The services of the run time, as the instructions they need. Every call
// of a service is a far call with its frame set up and taken down.
inline constexpr Step service_call[] = {
    { call_far },
    { return_far },
    { push, 2 },
    { pop, 2 },
    { alu_register },
};

// The real-number services. A function switches the coprocessor to its own
// exception masks and back, dispatches on its argument's class (FXAM and
// the status word), and clears the flags it raised.
inline constexpr Step class_dispatch[] = {
    { fxam },
    { fstsw },
    { fwait },
    { load_byte },
    { alu_immediate, 2 },
    { jump_taken },
};
inline constexpr Step function_frame[] = {
    { fldcw, 2 },
    { fwait, 2 },
    { fclex },
};
// Power, base and exponent on the coprocessor's stack: t = e × log2|b|,
// the threshold's compare, n and f, 2^|f| − 1 plus 1, its inverse, 2^n.
// The inverse is taken only for a negative f, in about half of the powers;
// the model charges it on every one, the larger of the two ways.
inline constexpr Step power[] = {
    { fabs },
    { fxch },
    { fyl2x },
    { fld_register },
    { fabs },
    { fld_extended },
    { fcom },
    { fstsw },
    { fwait },
    { load_byte },
    { sahf },
    { jump_not_taken },
    { fstp_register },
    { fld_register },
    { frndint },
    { fxch },
    { fsub },
    { fabs },
    { f2xm1 },
    { fld1 },
    { fadd },
    { fdiv },
    { fscale },
    { fstp_register },
    { fwait },
};
// Natural logarithm: ln 2 × log2 x.
inline constexpr Step log[] = {
    { fldln2 },
    { fxch },
    { fyl2x },
    { fwait },
};
// Arctangent of a quotient: |a| beside 1, the quotient's two parts in the
// order of its branch, one FPATAN, and for |a| > 1 the difference from
// π/2; then the sign. The model charges the longer branch on every call.
inline constexpr Step atan[] = {
    { fabs },
    { fld1 },
    { fcom },
    { fstsw },
    { fwait },
    { load_byte },
    { sahf },
    { jump_taken },
    { fxch },
    { fpatan },
    { fld_extended },
    { fsub },
    { fchs },
    { fwait },
};
// A stored real from the coprocessor, and a loop test of a stored real
// against a constant.
inline constexpr Step store_single[] = { { fst_single }, { fwait } };
inline constexpr Step compare_single[] = {
    { fld_single },
    { fcom_single },
    { fstsw },
    { fwait },
    { load_byte },
    { sahf },
    { jump_not_taken },
};
// A working real to a pixel coordinate: x − x_min, times the scale, to an
// integer, checked against the 16-bit range and offset by the origin.
inline constexpr Step world_to_pixel[] = {
    { fld_single },
    { fsub_double },
    { fmul_double },
    { fistp_long },
    { fwait },
    { load_word, 2 },
    { alu_immediate, 2 },
    { jump_not_taken, 2 },
    { alu_register },
};
// A point kept to the viewport: four compares of a pixel coordinate.
inline constexpr Step clip_pixel[] = { { alu_immediate, 4 }, { jump_not_taken, 4 } };
// A pixel of mode 1 written: its byte's row address by shifts (80 bytes a
// row, odd rows 8 KB on), its column's byte and the pixel's 2 bits within
// it, then the byte read, masked, coloured and written back.
inline constexpr Step write_pixel[] = {
    { load_word, 2 },
    { shift_one, 11 },
    { alu_register, 2 },
    { alu_immediate, 2 },
    { jump_not_taken },
    { shift_one, 2 },
    { alu_immediate, 2 },
    { shift_by_cl },
    { video_load_byte },
    { alu_register, 2 },
    { video_store_byte },
};
// A character drawn into mode 1: its 8 rows from the font, each spread to
// two bytes of 2-bit pixels through a table, coloured, and written to the
// row's place in the interleaved video memory; then the cursor moves on.
inline constexpr Step draw_character[] = {
    { lodsb, 8 },
    { alu_register, 16 },
    { shift_one, 8 },
    { load_word, 8 },
    { video_store_byte, 16 },
    { alu_immediate, 16 },
    { jump_taken, 8 },
    { load_word, 4 },
    { store_word, 2 },
    { alu_immediate, 4 },
    { jump_not_taken, 4 },
};
// The pause before an error's key: a busy countdown of 200 rounds of 1,000
// steps, one LOOP a step.
inline constexpr Step pause_countdown[] = { { loop_taken, 200'000 }, { loop_taken, 200 } };

} // namespace sequence

// The cycles of sequences run one after the other.
constexpr Cycles cycles_of(std::initializer_list<std::span<const Step>> parts, Machine machine)
{
    Cycles total;
    for (const std::span<const Step> part : parts) {
        total += cycles_of(part, machine);
    }
    return total;
}

// The three functions as the program calls them, each a service of its own.
constexpr Cycles real_power_cycles(Machine machine)
{
    using namespace sequence;
    return cycles_of({ service_call, function_frame, class_dispatch, class_dispatch, power }, machine);
}

constexpr Cycles real_log_cycles(Machine machine)
{
    using namespace sequence;
    return cycles_of({ service_call, function_frame, class_dispatch, log }, machine);
}

constexpr Cycles real_atan_cycles(Machine machine)
{
    using namespace sequence;
    return cycles_of({ service_call, function_frame, class_dispatch, atan }, machine);
}

// A point plotted in world coordinates; writing its pixel, when it falls
// on the screen, is charged apart.
constexpr Cycles plot_point_cycles(Machine machine)
{
    using namespace sequence;
    return cycles_of({ service_call, world_to_pixel, world_to_pixel, clip_pixel }, machine);
}

constexpr Cycles write_pixel_cycles(Machine machine)
{
    return cycles_of(sequence::write_pixel, machine);
}

constexpr Cycles draw_character_cycles(Machine machine)
{
    return cycles_of(sequence::draw_character, machine);
}

constexpr Cycles pause_countdown_cycles(Machine machine)
{
    return cycles_of(sequence::pause_countdown, machine);
}

} // namespace vordel::runtime::pace
