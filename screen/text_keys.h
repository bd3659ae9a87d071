#pragma once

// Text output on the screen, the text cursor, the console state, key
// polling and the comparison of texts: the services a program's text
// statements call.
#include "screen/console_state.h"
#include "screen/key_polling.h"
#include "screen/text_compare.h"
#include "screen/text_output.h"
