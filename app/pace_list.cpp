/*
 * Builds the text for the pace list: a heading, a line for each row of the machines table, and a
 * closing note.
 */
#include "app/pace_list.h"

#include "app/statement_costs.h"
#include "runtime/pace/machines.h"

#include <array>
#include <cstdio>

namespace vordel::app {

std::string pace_list()
{
    using runtime::pace::Machine;
    std::string text = "The machines whose pace --pace=MACHINE keeps (MACHINE:N, N times as fast):\n";
    for (const runtime::pace::MachineRow& row : runtime::pace::machines) {
        std::string line = "  " + std::string { row.name };
        // Pads the indented name to ten columns; a name over eight characters would be cut.
        line.resize(10, ' ');
        line += row.summary;
        if (row.machine != Machine::none) {
            std::array<char, 32> seconds {};
            std::snprintf(seconds.data(), seconds.size(), "%.1f",
                static_cast<double>(picture_picoseconds(row.machine)) / 1e12);
            line += "; the picture in " + std::string { seconds.data() } + " s";
        }
        text += line + "\n";
    }
    return text
        + "Every step is charged the cycles the chips' published clock counts give it (the typical value\n"
          "of each range); the manual page says what the model takes and leaves.\n";
}

} // namespace vordel::app
