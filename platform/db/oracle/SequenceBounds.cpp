/*
 * Fills a sequence's unset MINVALUE, MAXVALUE and START WITH from its direction, then checks them
 * in order and throws at the first contradiction.
 */
#include "SequenceBounds.h"

#include "SyntaxError.h"

namespace oracle {

SequenceBounds sequenceBounds(const SequenceOptions& o) {
    // An increment of 0 is taken as descending.
    const bool ascending = o.increment > 0;
    SequenceBounds bounds;
    bounds.minValue = o.minValue.value_or(ascending ? 1 : -9.99999999999999999999999999e26);
    bounds.maxValue = o.maxValue.value_or(ascending ? 9.999999999999999999999999999e27 : -1);
    // START defaults to the end the sequence runs from, MINVALUE rising and MAXVALUE falling, so
    // INCREMENT BY -1 alone starts at -1.
    bounds.start = o.start.value_or(ascending ? bounds.minValue : bounds.maxValue);
    if (bounds.minValue >= bounds.maxValue) {
        throw SyntaxError("ORA-04021: MINVALUE must be less than MAXVALUE");
    }
    if (bounds.start < bounds.minValue) {
        throw SyntaxError("ORA-04006: START WITH cannot be less than MINVALUE");
    }
    if (bounds.start > bounds.maxValue) {
        throw SyntaxError("ORA-04008: START WITH cannot be more than MAXVALUE");
    }
    return bounds;
}

}  // namespace oracle
