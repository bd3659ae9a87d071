#pragma once

#include "app/option_table.h"

#include <span>
#include <string>

namespace vordel::app {

// What --help shows: a line or more per option, made from its row, with
// the entry beside it at the right, then the window's chords from their
// one list. Lines end by column 74.
std::string help_text(std::span<const Option> options);

} // namespace vordel::app
