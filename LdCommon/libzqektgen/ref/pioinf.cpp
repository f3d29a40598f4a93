// Process-I/O points: element records and acm values from the element table,
// and the 8-byte connection description of a "<label>.<item>" text.
#include "ref/gfnccontext.h"

#include "check/labels.h"
#include "common/decimal.h"
#include "common/guard.h"
#include "frame/log.h"
#include "sibling/zqeeda_ref.h"
#include "zqektgen/ref.h"

#include <climits>
#include <cstring>

namespace {

// The reporter's name as the error service sees it.
constexpr const char* kSourceName = "pioinf";

// ---- element lookup ----------------------------------------------------

int searchElement(CZQEEdaRefFCS* fcs, const char* name, _ZQEElemTbl* elem)
{
    unsigned int result = fcs->ElemTblOpen(0, 0);
    if (result != 0) {
        zqektgen::setError(zqektgen::kLibraryMessageId, kSourceName, __LINE__, result,
                           "CZQEEdaRefFCS::ElemTblOpen");
        return -1;
    }
    result = fcs->ElemTblSearch(name, elem);
    if (result != 0) {
        zqektgen::setError(zqektgen::kLibraryMessageId, kSourceName, __LINE__, result,
                           "CZQEEdaRefFCS::ElemTblSearch");
        return -1;
    }
    return 0;
}

// ---- tables of the connection description -------------------------------

// Module kinds whose data type and size come straight from acm.
constexpr int kKindByAcm = 160;

struct DicNoRow {
    int kind;
    int dictNo;
};

// Searched in this order up to the end row.
constexpr DicNoRow kDicNoTable[] = {
    {32, 1}, {40, 1}, {48, 1}, {52, 1}, {56, 1}, {60, 1}, {88, 1}, {234, 1}, {235, 1},
    {236, 1}, {237, 1}, {96, 1}, {104, 1},
    {80, 2},
    {128, 3}, {129, 3}, {230, 3}, {144, 3}, {145, 3}, {226, 3}, {224, 3}, {225, 3},
    {152, 4}, {227, 4}, {228, 4}, {229, 4},
    {-1, -1},   // end
};
static_assert(sizeof(kDicNoTable) / sizeof(kDicNoTable[0]) == 27, "26 rows and the end");

struct ItemRow {
    int dictNo;
    const char* item;
    uint8_t itemAddr;
    uint8_t dataType;
    uint8_t size;
};

// First match wins.
constexpr ItemRow kItemTable[] = {
    {1, "PV", 1, 29, 8},
    {2, "PV", 1, 49, 8},
    {3, "PV", 1, 25, 8},   {3, "PV16", 49, 25, 8}, {3, "OPMK", 64, 12, 2},
    {4, "PV", 1, 21, 8},   {4, "PV16", 49, 25, 8}, {4, "OPMK", 64, 12, 2},
};

int dictNoOfKind(int kind)
{
    for (const DicNoRow& row : kDicNoTable) {
        if (row.dictNo == -1) break;
        if (row.kind == kind) return row.dictNo;
    }
    return -1;
}

const ItemRow* itemOf(int dictNo, const char* item)
{
    for (const ItemRow& row : kItemTable)
        if (row.dictNo == dictNo && std::strcmp(row.item, item) == 0) return &row;
    return nullptr;
}

// What the point gives for the item: item address, data type, size.
struct PointItem {
    uint8_t itemAddr, dataType, size;
};

// Elements of the acm-decoded kind: the data type is acm itself.
bool acmPointItem(int acm, PointItem* out)
{
    switch (acm) {
    case 13: case 17: case 21: case 25: case 29: *out = {1, static_cast<uint8_t>(acm), 8}; return true;
    case 24: *out = {1, 24, 4}; return true;
    default: return false;
    }
}

// A point of P1 up to 16: decided by its element record.
bool recordPointItem(CZQEEdaRefFCS* fcs, char* label, const char* item, PointItem* out)
{
    _ZQEElemTbl elem{};
    if (IEdalGetPioInf(fcs, label, &elem) != 0) return false;
    if (elem.pioKind == kKindByAcm) return acmPointItem(elem.acm, out);
    const ItemRow* row = itemOf(dictNoOfKind(elem.pioKind), item);
    if (row == nullptr) return false;
    *out = {row->itemAddr, row->dataType, row->size};
    return true;
}

// A point of P1 above 16: only 64-bit values, decided by acm alone.
bool acmOnlyPointItem(CZQEEdaRefFCS* fcs, char* label, PointItem* out)
{
    unsigned int acm = 0;
    if (IEdalGetPioInfACM(fcs, label, &acm) != 0) return false;
    if (acm != 25 && acm != 29) return false;
    *out = {1, static_cast<uint8_t>(acm), 8};
    return true;
}

// ---- the label part ------------------------------------------------------

// Longest label or item the description accepts.
constexpr size_t kMaxPieceLength = 63;

// The number after the two-character prefix (its leading digits; none gives
// 0). False when the digits exceed an int, which no point's number does.
bool labelNumber(const char* label, size_t length, int* number)
{
    *number = 0;
    if (length < 3) return true;
    const zqektgen::DigitRun run = zqektgen::leadingDigits(label + 2);
    if (run.value > INT_MAX) return false;
    *number = static_cast<int>(run.value);
    return true;
}

int describePoint(char* labelItem, IEdalPioCnctS* desc)
{
    namespace lbl = zqektgen::label;

    char* dot = std::strchr(labelItem, '.');
    if (dot == nullptr) return 3;
    *dot = '\0';
    const char* label = labelItem;
    const char* item = dot + 1;
    const size_t labelLength = static_cast<size_t>(dot - labelItem);
    if (labelLength > kMaxPieceLength || strnlen(item, kMaxPieceLength + 1) > kMaxPieceLength) {
        return -1;
    }

    const bool input = labelLength >= 2 && label[1] == 'Z';
    int number = 0;
    if (!labelNumber(label, labelLength, &number)) return -1;

    const lbl::PioGroups groups = lbl::splitPioGroups(number);
    char canonical[lbl::kComposedSize];
    if (lbl::composePioLabel(input ? zqektgen::group::kInput : zqektgen::group::kOutput, groups,
                             lbl::pioQueryGroupLimits(groups), canonical, sizeof canonical) != 0) {
        return -1;
    }

    CZQEEdaRefFCS* fcs = zqektgen::gfncContext().refFcs;
    PointItem point{};
    const bool found = groups.p1 <= lbl::kPioRecordMaxP1
                           ? recordPointItem(fcs, canonical, item, &point)
                           : acmOnlyPointItem(fcs, canonical, &point);
    if (!found) return -1;

    *desc = {static_cast<uint8_t>(input ? 1 : 2), static_cast<uint8_t>(groups.p1),
             static_cast<uint8_t>(groups.p2), static_cast<uint8_t>(groups.p3),
             static_cast<uint8_t>(groups.p4), point.itemAddr, point.dataType, point.size};
    return 0;
}

}  // namespace

extern "C" ZQ_API int IEdalGetPioInf(CZQEEdaRefFCS* fcs, char* name, _ZQEElemTbl* elem)
{
    return zqektgen::guarded(-1, [&] {
        if (fcs == nullptr || name == nullptr || elem == nullptr) return -1;
        return searchElement(fcs, name, elem);
    });
}

extern "C" ZQ_API int IEdalGetPioInfACM(CZQEEdaRefFCS* fcs, char* name, unsigned int* acm)
{
    return zqektgen::guarded(-1, [&] {
        if (fcs == nullptr || name == nullptr || acm == nullptr) return -1;
        _ZQEElemTbl elem{};
        if (searchElement(fcs, name, &elem) != 0) return -1;
        *acm = static_cast<unsigned int>(elem.acm);
        return 0;
    });
}

extern "C" ZQ_API int IEdalInstGetPioCnct(char*, char*, char*, char* labelItem, void* out,
                                          int* outLen)
{
    return zqektgen::guarded(-1, [&] {
        if (labelItem == nullptr || out == nullptr || outLen == nullptr) return -1;
        IEdalPioCnctS desc{};
        const int result = describePoint(labelItem, &desc);
        if (result != 0) return result;
        std::memcpy(out, &desc, sizeof desc);
        *outLen = static_cast<int>(sizeof desc);
        return 0;
    });
}
