#pragma once

#include "runtime/texts.h"

#include <compare>

namespace vordel::screen {

// Byte by byte as unsigned values, the shorter text first when one is the
// start of the other. Temporaries are released.
std::strong_ordering compare_text(runtime::Text a, runtime::Text b);

} // namespace vordel::screen
