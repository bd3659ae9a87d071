/*
 * Keeps the bytes of temporary texts in one shared buffer, with a fixed table of descriptors
 * saying where each lies. A temporary Text carries only its slot and length, so its bytes are
 * found through the descriptor, which lets compact move them. string_space_setup must succeed
 * before non-empty texts can be made; make_temporary then appends at top, and release or
 * release_all_temporaries frees the slots again.
 */
#include "runtime/texts.h"

#include "runtime/errors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace vordel::runtime {

namespace {

constexpr std::size_t longest_key_text = 2;

struct Descriptor {
    bool in_use { false };
    std::uint16_t offset { 0 };
    std::uint16_t length { 0 };
};

// Temporaries are allocated from the top of the used region; when that
// region reaches the end, the live ones are moved down together.
struct StringSpace {
    std::vector<std::uint8_t> bytes;
    std::array<Descriptor, max_temporaries> descriptors {};
    std::size_t top { 0 };
};

StringSpace& space()
{
    static StringSpace string_space;
    return string_space;
}

void compact(StringSpace& strings)
{
    // Ascending offsets keep each destination at or below its source, so no live text is
    // overwritten before its turn. Source and destination may still overlap, hence memmove.
    std::array<Descriptor*, max_temporaries> live {};
    std::size_t count = 0;
    for (Descriptor& descriptor : strings.descriptors) {
        if (descriptor.in_use) {
            live[count++] = &descriptor;
        }
    }
    std::sort(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(count),
        [](const Descriptor* a, const Descriptor* b) { return a->offset < b->offset; });
    std::size_t top = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Descriptor& descriptor = *live[i];
        std::memmove(strings.bytes.data() + top, strings.bytes.data() + descriptor.offset, descriptor.length);
        descriptor.offset = static_cast<std::uint16_t>(top);
        top += descriptor.length;
    }
    strings.top = top;
}

} // namespace

std::span<const std::uint8_t> Text::bytes() const
{
    if (!is_temporary()) {
        return { reinterpret_cast<const std::uint8_t*>(constant_), length_ };
    }
    // The offset is looked up on each call because compact may have changed it; a span obtained
    // earlier can go stale at the next make_temporary.
    const StringSpace& strings = space();
    return { strings.bytes.data() + strings.descriptors[slot()].offset, length_ };
}

bool string_space_setup(std::size_t capacity_bytes)
{
    StringSpace& strings = space();
    // The reset comes before the size check, so a refused size leaves a capacity of 0 and no
    // temporaries.
    strings = StringSpace {};
    // It must hold the longest key text, and a temporary's place is a
    // 16-bit offset.
    if (capacity_bytes < longest_key_text || capacity_bytes > 0xFFFF) {
        return false;
    }
    strings.bytes.resize(capacity_bytes);
    return true;
}

std::size_t string_space_capacity()
{
    return space().bytes.size();
}

Text make_temporary(std::span<const std::uint8_t> bytes)
{
    using runtime::RunTimeError;
    StringSpace& strings = space();
    const auto free_slot = std::find_if(strings.descriptors.begin(), strings.descriptors.end(),
        [](const Descriptor& d) { return !d.in_use; });
    if (free_slot == strings.descriptors.end()) {
        runtime::raise_run_time_error(RunTimeError::string_formula_too_complex);
    }
    // top never exceeds the buffer size, so the unsigned subtraction cannot wrap. Compaction runs
    // only when the tail is too short, and the same test is then repeated.
    if (strings.bytes.size() - strings.top < bytes.size()) {
        compact(strings);
    }
    if (strings.bytes.size() - strings.top < bytes.size()) {
        runtime::raise_run_time_error(RunTimeError::out_of_string_space);
    }
    *free_slot = Descriptor { true, static_cast<std::uint16_t>(strings.top),
        static_cast<std::uint16_t>(bytes.size()) };
    std::copy(bytes.begin(), bytes.end(), strings.bytes.begin() + static_cast<std::ptrdiff_t>(strings.top));
    strings.top += bytes.size();
    const auto slot = static_cast<std::uint8_t>(free_slot - strings.descriptors.begin());
    return Text::temporary(slot, static_cast<std::uint16_t>(bytes.size()));
}

void release(Text text)
{
    if (!text.is_temporary()) {
        return;
    }
    StringSpace& strings = space();
    Descriptor& descriptor = strings.descriptors[text.slot()];
    // Only the text ending at top gives its room back at once. With A at 0 to 3 and B at 4 to 6,
    // releasing A leaves top at 7 and a hole that waits for compact; releasing B lowers top to 4.
    if (descriptor.offset + descriptor.length == strings.top) {
        strings.top = descriptor.offset;
    }
    descriptor = Descriptor {};
}

void release_all_temporaries()
{
    StringSpace& strings = space();
    strings.descriptors.fill(Descriptor {});
    strings.top = 0;
}

std::uint8_t temporaries_in_use()
{
    const auto& descriptors = space().descriptors;
    return static_cast<std::uint8_t>(
        std::count_if(descriptors.begin(), descriptors.end(), [](const Descriptor& d) { return d.in_use; }));
}

} // namespace vordel::runtime
