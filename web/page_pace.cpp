/*
 * Turns a pace written as MACHINE or MACHINE:N into a machine and a speed, and words the message
 * for a value that cannot be read that way.
 */
#include "web/page_pace.h"

#include <charconv>

namespace vordel::web {

std::optional<PagePace> page_pace_named(std::string_view value)
{
    const std::size_t colon = value.find(':');
    // Without a colon the position is npos, and substr then yields the whole value.
    const auto machine = runtime::pace::machine_named(value.substr(0, colon));
    if (!machine) {
        return std::nullopt;
    }
    if (colon == std::string_view::npos) {
        return PagePace { .machine = *machine, .speed = 1 };
    }
    const std::string_view digits = value.substr(colon + 1);
    std::uint32_t speed = 0;
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), speed);
    // Parsing stops at the first character that is no digit, so "5x" reads 5 but leaves the end
    // short and is refused; "" and numbers too big for 32 bits set the fault.
    if (fault != std::errc {} || end != digits.data() + digits.size() || speed < 1
        || speed > largest_pace_speed || *machine == runtime::pace::Machine::none) {
        return std::nullopt;
    }
    return PagePace { .machine = *machine, .speed = speed };
}

std::string page_pace_refused(std::string_view value)
{
    std::string said = "The address's pace \"";
    said += value;
    said += "\" is no machine (";
    for (const runtime::pace::MachineRow& row : runtime::pace::machines) {
        said += row.name;
        // Leaves out the comma after the last row, which is recognised by its machine, so no
        // earlier row may share that machine.
        said += row.machine == runtime::pace::machines.back().machine ? "" : ", ";
    }
    said += "), nor one with a whole multiple of its speed (MACHINE:N): the picture is drawn at once.";
    return said;
}

} // namespace vordel::web
