// The data type of a resolved general-function target, and its per-use test.
#include "seq/gfnc_check.h"
#include "seq/names.h"

#include "check/labels.h"
#include "cnct/pioitems.h"
#include "cnct/resolve.h"
#include "cnct/request.h"
#include "sibling/zqeeda_ref.h"

#include <zqektgen/inst.h>
#include <zqektgen/ref.h>

#include <cstring>

namespace zqektgen::seq {

namespace {

// Type given to an item that has no data-item entry of its own (an S-item).
constexpr int kTypeWithoutDataItem = 64;

constexpr const char kStatusAlias[] = "UBSC";
constexpr const char kStatusItem[] = "BSTS";

// Per-use entries tested by the use check: for a target with a value, and
// for a target of three pieces.
constexpr int kUseWithValue = 3;
constexpr int kUseThreePieces = 1;

// Points of P1 up to 16: by the element's record.
bool recordType(const GfncCheck& c, char* pioLabel, int* type) {
    _ZQEElemTbl elem{};
    if (IEdalGetPioInf(c.refFcs, pioLabel, &elem) != 0) return false;
    cnct::PioItem point{};
    if (!cnct::pointByRecord(cnct::kGfncTypePoints, elem.pioKind, elem.acm, c.itemName.c_str(),
                             &point))
        return false;
    *type = point.dataType;
    return true;
}

// Points of P1 above 16: by acm alone.
bool acmOnlyType(const GfncCheck& c, char* pioLabel, int* type) {
    unsigned int acm = 0;
    cnct::PioItem point{};
    if (IEdalGetPioInfACM(c.refFcs, pioLabel, &acm) != 0 ||
        !cnct::pointByAcm(cnct::kGfncTypePoints, acm, &point))
        return false;
    *type = point.dataType;
    return true;
}

}  // namespace

int CpGfncIoType(const GfncCheck& c, int* type) {
    const label::PioGroups groups = label::splitPioGroups(c.number);
    char pioLabel[label::kComposedSize];
    if (label::composePioLabel(static_cast<unsigned short>(c.instNo), groups,
                               label::kCnctGroupLimits, pioLabel, sizeof pioLabel) != 0)
        return kGfncNoTarget;
    const bool found = groups.p1 <= label::kPioRecordMaxP1 ? recordType(c, pioLabel, type)
                                                           : acmOnlyType(c, pioLabel, type);
    return found ? kGfncOk : kGfncNoTarget;
}

int CpGfncItemType(const GfncCheck& c, int* type) {
    if (zqektgen::group::isProcessIo(c.instNo)) return CpGfncIoType(c, type);
    const char* item = c.itemName == kStatusAlias ? kStatusItem : c.itemName.c_str();
    IEdalItemCnctS info{};
    *type = IEdalInstGetDItemCnctInf(mutableArg(c.instName), const_cast<char*>(item), &info) == 0
                ? info.dataType
                : kTypeWithoutDataItem;
    return kGfncOk;
}

int CpGfncUseCheck(const GfncCheck& c) {
    if (!cnct::kGfncPolicy.perUseTest || c.useCheck == 0 || c.split.pieces != 3) return kGfncOk;
    const int use = c.split.form == cnct::kFormTagItemValue ? kUseWithValue : kUseThreePieces;
    return IEdalInstGetItemList(mutableArg(c.instName), mutableArg(c.itemName), use) == 0
               ? kGfncOk
               : kGfncNoUse;
}

}  // namespace zqektgen::seq
