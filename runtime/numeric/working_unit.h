#pragma once

// The unit that evaluates working reals: the processor's x87 where there is
// one, else the software unit, which gives the same bits. A build can ask
// for the software unit on an x87 too (VORDEL_SOFT_REAL), for the tests and
// the benchmarks. Both offer the same operations in numeric_unit; nothing
// else chooses between them.
#if defined(VORDEL_SOFT_REAL) || !(defined(__x86_64__) || defined(__i386__))
#include "runtime/numeric/soft_unit.h"
#else
#include "runtime/numeric/x87_unit.h"
#endif
