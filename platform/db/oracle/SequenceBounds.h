#pragma once

#include "Ast.h"

namespace oracle {

// The values a sequence runs through, with Oracle's defaults: an ascending
// sequence from 1 up to 28 nines, a descending one from -1 down to 27 nines,
// starting at its first value.
struct SequenceBounds {
    double minValue = 0;
    double maxValue = 0;
    double start = 0;
};

// Throws Oracle's error when the options contradict one another.
SequenceBounds sequenceBounds(const SequenceOptions& options);

}  // namespace oracle
