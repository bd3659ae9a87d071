#pragma once

// The unit that evaluates working reals: the processor's x87 where there is
// one, else the software unit. A build can ask for the software unit on an
// x87 too (VORDEL_SOFT_REAL), for the tests and the benchmarks. Both offer
// the same operations in numeric_unit; nothing else chooses between them.
//
// The two give the same bits for the four operations, the loads and
// stores, the comparison, the conversions and every raised condition, and
// follow the same steps in the functions, so the stored picture is the
// same. They differ in the functions' primitives (log2, 2^f - 1 and the
// arctangent): the software ones are correctly rounded but for a tiny
// fraction of an ulp, the x87's within 1 ulp, so a power, logarithm or
// arctangent can differ in its last working bit (about 3 % of random
// logarithms and powers, 0.3 % of arctangents), far below what a stored
// real keeps.
#if defined(VORDEL_SOFT_REAL) || !(defined(__x86_64__) || defined(__i386__))
#include "runtime/numeric/soft_unit.h"
#else
#include "runtime/numeric/x87_unit.h"
#endif
