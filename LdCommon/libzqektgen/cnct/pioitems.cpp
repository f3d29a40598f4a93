// The process-I/O item table and the point rule.
#include "cnct/pioitems.h"

#include "zqektgen/inst.h"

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
    {1, "PV", {1, 29, 8}},    {2, "PV", {1, 49, 8}},    {3, "PV", {1, 25, 8}},
    {3, "PV16", {49, 25, 8}}, {3, "OPMK", {64, 12, 2}}, {4, "PV", {1, 21, 8}},
    {4, "PV16", {49, 25, 8}}, {4, "OPMK", {64, 12, 2}}, {6, "PV", {1, 21, 8}},
    {6, "PV16", {49, 25, 8}}, {6, "OPMK", {64, 12, 2}},
};

// Module kinds whose element gives its data type as acm.
constexpr int kKindByAcm = 160;
constexpr int kKindWide = 191;  // 64-bit values only
constexpr int kWideAcm = 29;
constexpr int kFourByteAcm = 24;

struct DictNoRow {
    int kind;
    int dictNo;
};

// The process-I/O information's table, searched in this order.
constexpr DictNoRow kPioInfDictNos[] = {
    {32, 1},  {40, 1},  {48, 1},  {52, 1},  {56, 1},  {60, 1},  {88, 1},  {234, 1}, {235, 1},
    {236, 1}, {237, 1}, {96, 1},  {104, 1}, {80, 2},  {128, 3}, {129, 3}, {230, 3}, {144, 3},
    {145, 3}, {226, 3}, {224, 3}, {225, 3}, {152, 4}, {227, 4}, {228, 4}, {229, 4},
};
static_assert(sizeof(kPioInfDictNos) / sizeof(kPioInfDictNos[0]) == 26, "26 rows");

bool inSet(uint64_t set, unsigned int acm) { return acm < 64 && (set >> acm & 1) != 0; }

// An acm value as a point: item address 1, the acm as data type, 4 bytes
// for acm 24 and 8 for the others.
bool acmPoint(uint64_t allowed, unsigned int acm, PioItem* out) {
    if (!inSet(allowed, acm)) return false;
    *out = {1, static_cast<uint8_t>(acm), static_cast<uint8_t>(acm == kFourByteAcm ? 4 : 8)};
    return true;
}

}  // namespace

int ioDictNoOfKind(int kind) {
    // A module kind is one byte; anything wider names no module.
    if (kind < 0 || kind > 0xFF) return -1;
    return IEdalGetPioDicNo(static_cast<unsigned char>(kind));
}

int pioInfDictNoOfKind(int kind) {
    for (const DictNoRow& row : kPioInfDictNos)
        if (row.kind == kind) return row.dictNo;
    return -1;
}

bool pointByRecord(const PioPointRule& rule, int pioKind, int acm, const char* item, PioItem* out) {
    if (pioKind == kKindByAcm)
        return acm >= 0 && acmPoint(rule.acmKindAcms, static_cast<unsigned int>(acm), out);
    if (pioKind == kKindWide && rule.wideKindByAcm)
        return acm == kWideAcm && acmPoint(acmSet({kWideAcm}), kWideAcm, out);
    const int dictNo = rule.dictNoOfKind(pioKind);
    return dictNo != -1 && findPioItem(dictNo, item, out);
}

bool pointByAcm(const PioPointRule& rule, unsigned int acm, PioItem* out) {
    return acmPoint(rule.highPointAcms, acm, out);
}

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
