#pragma once

#include <cstddef>
#include <cstdint>

namespace vordel::runtime {

// The one data segment the services count on: the static data, then the
// stack, then the string space, at most 64 KB in all.
inline constexpr std::size_t largest_data_segment = 0x10000;
inline constexpr std::size_t stack_area_bytes = 2046;
// What the run time itself keeps on the stack beneath the program's frame.
inline constexpr std::size_t run_time_stack_bytes = 0x0100;

struct MemoryLayout {
    std::size_t data_segment_bytes { 0 };
    std::size_t static_data_bytes { 0 };
    std::size_t stack_top { 0 }; // end of the stack area
    std::size_t string_space_end { 0 }; // rounded down to an even offset

    bool stack_fits() const { return stack_top <= data_segment_bytes; }
    bool string_space_fits() const { return string_space_end >= stack_top; }
    std::size_t string_space_bytes() const { return string_space_end - stack_top; }
};

// The layout for the memory the process is given and the static data of
// the run time and the program module.
MemoryLayout lay_out_memory(std::size_t memory_available, std::size_t module_static_bytes);

} // namespace vordel::runtime
