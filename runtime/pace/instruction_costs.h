#pragma once

#include "runtime/pace/machines.h"

#include <array>
#include <cstdint>

namespace vordel::runtime::pace {

// The instructions the modelled machine spends its time on: the
// coprocessor's for every real-number operation, and the processor's for
// the calls, the integer work of the screen services and the program's
// own jumps.
enum class Instruction : std::uint8_t {
    // Coprocessor: loads and stores.
    fld_single = 0,
    fld_extended,
    fld_register,
    fld1,
    fldln2,
    fst_single,
    fstp_register,
    fistp_long,
    fstsw,
    fldcw,
    fclex,
    // Coprocessor: arithmetic and compare.
    fadd,
    fadd_single,
    fsub,
    fsub_double,
    fmul_double,
    fdiv,
    fdiv_single,
    fcom,
    fcom_single,
    fxam,
    fabs,
    fchs,
    fxch,
    // Coprocessor: transcendental, scaling and rounding.
    fyl2x,
    f2xm1,
    fpatan,
    fscale,
    frndint,
    // Processor.
    call_far,
    return_far,
    push,
    pop,
    load_word,
    store_word,
    load_byte,
    alu_register,
    alu_immediate,
    shift_one,
    shift_by_cl,
    jump_taken,
    jump_not_taken,
    loop_taken,
    sahf,
    fwait,
    lodsb,
    video_load_byte,
    video_store_byte,
};

enum class Unit : std::uint8_t { processor = 0, coprocessor = 1 };

// The cost of one instruction: its clock cycles on each machine, in the
// clock of the unit that executes it, and the bytes of memory a
// coprocessor instruction moves through the processor.
struct InstructionRow {
    Instruction instruction { Instruction::fld_single };
    Unit unit { Unit::processor };
    std::uint16_t on_8088 { 0 }; // 8088 cycles, or 8087 cycles
    std::uint16_t on_80286 { 0 }; // 80286 cycles, or 80287 cycles
    std::uint8_t memory_bytes { 0 };
    std::uint8_t video_accesses { 0 };
};

// Sources and assumptions.
// - Coprocessor: the clock counts of the 8087's data sheet, the typical
//   value of each published range (the range in the comment). The 80287
//   executes the same microcode and is given the same counts, in its own,
//   slower clock (machines.h). Memory forms include their operand.
// - Processor: the 8086 family's published counts. On the 8088 each word
//   the instruction moves costs 4 cycles more than on the 8086 (its 8-bit
//   bus), and a memory operand's address takes 9 cycles (base plus
//   displacement); the 80286's counts include its address. Jumps on the
//   80286 take 7 cycles plus one per byte of the next instruction: taken
//   here as 8. A shift by CL is taken at a count of 2.
// - A coprocessor instruction also costs the processor its escape (2
//   cycles), its address and its operand's bytes over the bus (bus_rows),
//   and the FWAIT that compiled code puts before the next one.
// - Video memory: the colour adapter holds the processor for a slot in its
//   own memory cycle; its wait states are estimates (bus_rows).
// - Estimates also: the instruction sequences of each service
//   (service_costs.h), which are those a compiled run time of the time
//   would need, not a measured trace.
inline constexpr std::array instruction_rows {
    InstructionRow { Instruction::fld_single, Unit::coprocessor, 43, 43, 4 }, // 38-56
    InstructionRow { Instruction::fld_extended, Unit::coprocessor, 57, 57, 10 }, // 53-65
    InstructionRow { Instruction::fld_register, Unit::coprocessor, 20, 20 }, // 17-22
    InstructionRow { Instruction::fld1, Unit::coprocessor, 18, 18 }, // 15-21
    InstructionRow { Instruction::fldln2, Unit::coprocessor, 20, 20 }, // 17-23
    InstructionRow { Instruction::fst_single, Unit::coprocessor, 89, 89, 4 }, // FSTP m32, 86-92
    InstructionRow { Instruction::fstp_register, Unit::coprocessor, 20, 20 }, // 17-24
    InstructionRow { Instruction::fistp_long, Unit::coprocessor, 88, 88, 4 }, // 82-92
    InstructionRow { Instruction::fstsw, Unit::coprocessor, 15, 15, 2 }, // 12-18
    InstructionRow { Instruction::fldcw, Unit::coprocessor, 10, 10, 2 }, // 7-14
    InstructionRow { Instruction::fclex, Unit::coprocessor, 5, 5 }, // 2-8
    InstructionRow { Instruction::fadd, Unit::coprocessor, 85, 85 }, // 70-100
    InstructionRow { Instruction::fadd_single, Unit::coprocessor, 105, 105, 4 }, // 90-120
    InstructionRow { Instruction::fsub, Unit::coprocessor, 85, 85 }, // 70-100
    InstructionRow { Instruction::fsub_double, Unit::coprocessor, 110, 110, 8 }, // 95-125
    InstructionRow { Instruction::fmul_double, Unit::coprocessor, 161, 161, 8 }, // 154-168
    InstructionRow { Instruction::fdiv, Unit::coprocessor, 198, 198 }, // 193-203
    InstructionRow { Instruction::fdiv_single, Unit::coprocessor, 220, 220, 4 }, // 215-225
    InstructionRow { Instruction::fcom, Unit::coprocessor, 45, 45 }, // 40-50
    InstructionRow { Instruction::fcom_single, Unit::coprocessor, 65, 65, 4 }, // 60-70
    InstructionRow { Instruction::fxam, Unit::coprocessor, 17, 17 }, // 12-23
    InstructionRow { Instruction::fabs, Unit::coprocessor, 14, 14 }, // 10-17
    InstructionRow { Instruction::fchs, Unit::coprocessor, 14, 14 }, // 10-17
    InstructionRow { Instruction::fxch, Unit::coprocessor, 12, 12 }, // 10-15
    InstructionRow { Instruction::fyl2x, Unit::coprocessor, 950, 950 }, // 900-1100
    InstructionRow { Instruction::f2xm1, Unit::coprocessor, 500, 500 }, // 310-630
    InstructionRow { Instruction::fpatan, Unit::coprocessor, 650, 650 }, // 250-800
    InstructionRow { Instruction::fscale, Unit::coprocessor, 35, 35 }, // 32-38
    InstructionRow { Instruction::frndint, Unit::coprocessor, 45, 45 }, // 16-50
    InstructionRow { Instruction::call_far, Unit::processor, 36, 13 },
    InstructionRow { Instruction::return_far, Unit::processor, 40, 15 },
    InstructionRow { Instruction::push, Unit::processor, 15, 3 },
    InstructionRow { Instruction::pop, Unit::processor, 12, 5 },
    InstructionRow { Instruction::load_word, Unit::processor, 21, 5 },
    InstructionRow { Instruction::store_word, Unit::processor, 22, 3 },
    InstructionRow { Instruction::load_byte, Unit::processor, 17, 5 },
    InstructionRow { Instruction::alu_register, Unit::processor, 3, 2 },
    InstructionRow { Instruction::alu_immediate, Unit::processor, 4, 3 },
    InstructionRow { Instruction::shift_one, Unit::processor, 2, 2 },
    InstructionRow { Instruction::shift_by_cl, Unit::processor, 16, 7 },
    InstructionRow { Instruction::jump_taken, Unit::processor, 16, 8 },
    InstructionRow { Instruction::jump_not_taken, Unit::processor, 4, 3 },
    InstructionRow { Instruction::loop_taken, Unit::processor, 17, 10 },
    InstructionRow { Instruction::sahf, Unit::processor, 4, 2 },
    InstructionRow { Instruction::fwait, Unit::processor, 4, 3 },
    InstructionRow { Instruction::lodsb, Unit::processor, 12, 5 },
    InstructionRow { Instruction::video_load_byte, Unit::processor, 15, 5, 0, 1 },
    InstructionRow { Instruction::video_store_byte, Unit::processor, 16, 3, 0, 1 },
};

constexpr const InstructionRow& instruction_row(Instruction instruction)
{
    return instruction_rows[static_cast<std::size_t>(instruction)];
}

// What a coprocessor instruction and a video access cost the processor on
// each machine, besides the instruction's own count.
struct BusRow {
    Machine machine { Machine::none };
    std::uint8_t escape { 0 }; // the ESC instruction itself
    std::uint8_t memory_address { 0 }; // a memory operand's address
    std::uint8_t per_operand_byte { 0 }; // moving the operand to or from the coprocessor
    std::uint8_t video_wait { 0 }; // the adapter's wait states, an estimate
};

// On the 8088 every operand byte is a 4-cycle bus cycle. The 80286 hands
// an 80287 operand through its I/O port, a word at a time, at about 6
// cycles a word. The AT reaches the colour adapter over an 8-bit bus cycle
// of its own, slower for its faster clock.
inline constexpr std::array bus_rows {
    BusRow { Machine::none, 0, 0, 0, 0 },
    BusRow { Machine::pc_8088, 2, 9, 4, 4 },
    BusRow { Machine::at_80286, 2, 0, 3, 8 },
};

constexpr const BusRow& bus_row(Machine machine)
{
    return bus_rows[static_cast<std::size_t>(machine)];
}

template <class Rows>
constexpr bool rows_in_order(const Rows& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<std::size_t>(rows[i].instruction) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rows_in_order(instruction_rows));
static_assert(instruction_rows.back().instruction == Instruction::video_store_byte);

} // namespace vordel::runtime::pace
