// Instance-number ranges with a meaning of their own.
#pragma once
#include "common/instgroups.h"

#include <cstdint>

namespace zqektgen {

inline bool isFieldbusNumber(unsigned number) { return number >= 0x50C0 && number <= 0x50DF; }

// The block range holds the %WW/%WB words, which are no blocks.
inline bool isBlockNumber(int number) {
    return number >= 0x1000 && number <= 0x5FFF && !group::isWords(number);
}

// Instances whose status names live in the system object's second table.
inline bool usesSecondStatusTable(unsigned number) {
    return (number >= 0x1C00 && number <= 0x1D7F) || (number >= 0x1E21 && number <= 0x1E24) ||
           (number >= 0x5246 && number <= 0x5249);
}

}  // namespace zqektgen
