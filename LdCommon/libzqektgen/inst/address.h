// The item address rule: the alternative address at 310/312 when its first
// part is nonzero, else the ordinary one at 40/42.
#pragma once
#include "common/records.h"

namespace zqektgen {

struct ItemAddress {
    int16_t part1;
    int16_t part2;
};

inline ItemAddress itemAddress(const uint8_t* dataItem) {
    if (rec::s16(dataItem, rec::kItemAltAddr1) != 0)
        return {rec::s16(dataItem, rec::kItemAltAddr1), rec::s16(dataItem, rec::kItemAltAddr2)};
    return {rec::s16(dataItem, rec::kItemAddr1), rec::s16(dataItem, rec::kItemAddr2)};
}

}  // namespace zqektgen
