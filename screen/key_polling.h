#pragma once

#include "runtime/texts.h"

namespace vordel::screen {

// One waiting key press as a text, or the empty text at once when none is
// waiting. At the end of redirected input the program ends.
runtime::Text poll_key();

} // namespace vordel::screen
