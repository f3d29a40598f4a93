// The process-I/O item table.
#include "cnct/pioitems.h"

#include <cstring>

namespace zqektgen::cnct {

namespace {

// Rows are keyed by number and name together, since one name differs by number: "PV" has data type
// 29 under 1 but 49 under 2.
struct ItemRow {
    int dictNo;
    const char* item;
    PioItem point;
};

// Searched in this order; the first match wins.
constexpr ItemRow kItemTable[] = {
    {1, "PV", {1, 29, 8}},
    {2, "PV", {1, 49, 8}},
    {3, "PV", {1, 25, 8}}, {3, "PV16", {49, 25, 8}}, {3, "OPMK", {64, 12, 2}},
    {4, "PV", {1, 21, 8}}, {4, "PV16", {49, 25, 8}}, {4, "OPMK", {64, 12, 2}},
    {6, "PV", {1, 21, 8}}, {6, "PV16", {49, 25, 8}}, {6, "OPMK", {64, 12, 2}},
};

}  // namespace

bool findPioItem(int dictNo, const char* item, PioItem* out) {
    if (item == nullptr) return false;
    for (const ItemRow& row : kItemTable) {
        if (row.dictNo == dictNo && std::strcmp(row.item, item) == 0) {
            *out = row.point;
            return true;
        }
    }
    // *out is untouched here, so callers must test the result before reading it.
    return false;
}

// The dictionary number is not considered, so true does not promise that findPioItem succeeds:
// "OPMK" passes, yet numbers 1 and 2 have no such row.
bool isPioItemName(const char* item) {
    if (item == nullptr) return false;
    for (const ItemRow& row : kItemTable)
        if (std::strcmp(row.item, item) == 0) return true;
    return false;
}

}  // namespace zqektgen::cnct
