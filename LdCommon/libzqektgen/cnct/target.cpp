// The target: the split of its text, its element (a tag through the
// reference tables, a label through the label conversion), its item, the
// station check of %GS elements, and the adjustable end of ACNC requests.
#include "common/instgroups.h"
#include "cnct/itemlists.h"
#include "cnct/pioitems.h"
#include "cnct/reqtables.h"
#include "cnct/reqtext.h"
#include "cnct/request.h"
#include "cnct/split.h"
#include "cnct/termbits.h"

#include "common/decimal.h"
#include "frame/log.h"
#include "check/labels.h"
#include "frame/context.h"
#include "sibling/zqeeda_ref.h"
#include "zqektgen/check.h"
#include "zqektgen/frame.h"
#include "zqektgen/inst.h"

#include <cstring>
#include <string>

using namespace zqektgen;
using namespace zqektgen::cnct;

namespace {

// Room for a label prefix: three characters and a NUL.
constexpr size_t kPrefixSize = 4;

bool present(const char* text) { return text && text[0] != '\0'; }


struct LabelNumbers {
    char prefix[kPrefixSize] = {};
    unsigned short instNo = 0;
    int elemNo = 0;
    int subNo = 0;
};

bool convertLabel(const char* text, LabelNumbers* out) {
    return IEdalInstGetByElemNo(const_cast<char*>(text), out->prefix, &out->instNo, &out->elemNo,
                                &out->subNo) == 0;
}

// ---- split --------------------------------------------------------------

bool storeSplit(IEdalCnctReqS* req, const TargetSplit& s) {
    req->tgtPieces = s.pieces;
    req->tgtForm = s.form;
    return (!s.hasTag || setText(&req->tgtTag, s.tag)) &&
           (!s.hasItem || setText(&req->tgtItem, s.item)) &&
           (!s.hasSub || setText(&req->tgtSub, s.sub)) &&
           (!s.hasTag || setText(&req->tgtRest, s.rest));
}

// ---- element ------------------------------------------------------------

int resolveLabel(IEdalCnctReqS* req) {
    LabelNumbers n;
    if (!convertLabel(req->tgtTag, &n)) return kResultTargetUnresolved;
    req->tgtInstNo = n.instNo;
    req->tgtNo = n.elemNo;
    req->tgtSubNo = n.subNo;
    return setText(&req->tgtInst, n.prefix) ? 0 : kResultFailed;
}

// The element number of a %WB definition: its stored word-and-bit value
// written as a label and converted.
bool wordBitElement(int32_t stored, int* elemNo) {
    char text[label::kComposedSize];
    LabelNumbers n;
    if (label::composeNumberLabel(label::kFmtStoredWordBit, stored, text, sizeof text) != 0 ||
        !convertLabel(text, &n))
        return false;
    *elemNo = n.elemNo;
    return true;
}

int resolveTag(IEdalCnctReqS* req) {
    _TAGDEFINFO info;
    if (!req->refFcs || EidSearchDefInfo(req->refFcs, req->tgtTag, &info) != 0) return kResultTargetUnresolved;
    if (info.word280 != 0 || info.instNo == 0) return kResultTargetUnresolved;
    const int instNo = info.instNo;
    int number = info.blockNo;
    if (group::isElementNumbered(instNo))
        number = info.elemNo;
    else if (instNo == group::kWordBit && !wordBitElement(info.elemNo, &number))
        return kResultTargetUnresolved;
    req->tgtInstNo = instNo;
    req->tgtNo = number;
    const std::string name(info.instName, strnlen(info.instName, sizeof info.instName));
    return setText(&req->tgtInst, name) ? 0 : kResultFailed;
}

int resolveElement(IEdalCnctReqS* req) {
    return zqektgen::label::isLabelText(req->tgtTag) ? resolveLabel(req) : resolveTag(req);
}

// ---- station check --------------------------------------------------------

bool writesToTarget(const IEdalCnctReqS* req) {
    if (!req->ownItem) return req->cnctType == kTypeActn;
    unsigned short method = 0;
    if (IEdalInstGetTermMethod(req->ownInst, req->ownItem, &method) != 0) method = 0;
    return (method & kMethodWritesTarget) != 0;
}

// A connection that writes to a %GS element may name one of another
// station only with sub-number 0.
int checkStation(IEdalCnctReqS* req) {
    if (!writesToTarget(req) || !zqektgen::label::isLabelText(req->tgtTag)) return 0;
    LabelNumbers n;
    if (!convertLabel(req->tgtTag, &n)) return kResultTargetItem;
    if (n.subNo == 0) return 0;
    _OdtStnInf conf{};
    const int rc = EdalObjStnConfByName(stationContext().sysObj, req->station, &conf);
    if (rc != 0) {
        logAt("MSG", kLibraryMessageId, static_cast<unsigned int>(rc), "EdalObjStnConfByName Error");
        return kResultIncompatible;   // no configuration to compare with: the element counts as foreign
    }
    return n.subNo == conf.subNo ? 0 : 4;
}

// ---- item ---------------------------------------------------------------

// Items every instance is taken to have.
int implicitItemKind(const char* item) {
    for (const char* name : {"XMODE", "XALRM", "XAF", "XS"})
        if (std::strcmp(item, name) == 0) return kItemData;
    return std::strcmp(item, "XACT") == 0 ? kItemSub : kItemNone;
}

// One subscript: a decimal number from 1 up to the largest int.
bool subscriptValue(const char* begin, const char* end, int* value) {
    int v = 0;
    if (!leadingDecimal(begin, end, &v) || v < 1) return false;
    *value = v;
    return true;
}

// [i] or [i,j] on tgtItem: the subscripts are taken off the item and
// checked against its dimensions.
int takeSubscripts(IEdalCnctReqS* req) {
    const char* item = req->tgtItem;
    const char* open = std::strchr(item, '[');
    const char* close = std::strchr(item, ']');
    if (!open && !close) return 0;
    if (!open || !close || close < open) return kResultTargetItem;
    const char* comma = static_cast<const char*>(std::memchr(open + 1, ',', close - open - 1));
    if (comma) {
        if (!subscriptValue(open + 1, comma, &req->tgtIdx1) ||
            !subscriptValue(comma + 1, close, &req->tgtIdx2))
            return kResultTargetItem;
    } else if (!subscriptValue(open + 1, close, &req->tgtIdx1)) {
        return kResultTargetItem;
    }
    if (!setText(&req->tgtItem, std::string(item, open))) return kResultFailed;
    int dim1 = 0, dim2 = 0;
    IEdalInstGetDItemArrayInf(req->tgtInst, req->tgtItem, &dim1, &dim2);
    return req->tgtIdx1 > dim1 || req->tgtIdx2 > dim2 ? 3 : 0;
}

int targetItemKind(const char* instance, const char* item) {
    // Only "UBSC" needs the number of data items, which takes the whole walk.
    const bool statusAlias = std::strcmp(item, "UBSC") == 0;
    int dataItems = 0;
    if (listedDataItem(instance, item, statusAlias ? &dataItems : nullptr)) return kItemData;
    if (statusAlias && dataItems > 0) return kItemData;
    if (listedSItem(instance, item)) return kItemSub;
    if (int kind = implicitItemKind(item)) return kind;
    if (listedTerminal(instance, item)) return kItemTerm;
    return kItemNone;
}

int setTargetItem(IEdalCnctReqS* req, int kind, const char* name) {
    req->tgtItemKind = kind;
    return setText(&req->tgtItemName, name) ? 0 : kResultFailed;
}

int resolveItem(IEdalCnctReqS* req) {
    const int instNo = req->tgtInstNo;
    // Only a target without item piece takes the default item; an empty
    // piece ("TAG..X", "TAG.=5") names an item that no instance has.
    if (req->tgtItem == nullptr) {
        if (!group::defaultsToPv(instNo)) return kResultTargetItem;
        if (!setText(&req->tgtItem, "PV")) return kResultFailed;
        if (int rc = setTargetItem(req, kItemData, "PV")) return rc;
        // A %GS element named without item is checked like any other.
        return instNo == group::kStationElem ? checkStation(req) : 0;
    }
    if (instNo == group::kStationElem)
        if (int rc = checkStation(req)) return rc;
    if (group::isProcessIo(instNo))
        return isPioItemName(req->tgtItem) ? setTargetItem(req, kItemData, req->tgtItem) : 3;
    if (int rc = takeSubscripts(req)) return rc;
    const int kind = targetItemKind(req->tgtInst, req->tgtItem);
    return kind == kItemNone ? 3 : setTargetItem(req, kind, req->tgtItem);
}

// ---- adjustable end -------------------------------------------------------

int checkAdjustableEnd(const char* target, IEdalCnctReqS* req) {
    TargetSplit s;
    if (splitTarget(target, ValueScope::kAfterTag, &s) != SplitOutcome::kOk || s.pieces > 2) return kResultIncompatible;
    req->tgtForm = s.form;
    req->tgtPieces = 0;
    if (!setText(&req->acncTag, s.tag) || !setText(&req->tgtRest, s.rest)) return kResultFailed;
    if (!req->adlTag) return 0;

    req->tgtPieces = 2;
    req->tgtInstNo = group::kAdl;
    if (!setText(&req->tgtTag, req->adlTag) || !setText(&req->tgtItem, req->adlItem) ||
        !setText(&req->tgtInst, "ADL"))
        return kResultFailed;
    if (!req->adlItem || !listedTerminal("ADL", req->adlItem)) return kResultTargetItem;
    return setTargetItem(req, kItemTerm, req->adlItem);
}

}  // namespace


int IEdalCnctCheckTarget(char* target, IEdalCnctReqS* req) {
    if (!present(target)) return targetOptional(req->cnctType) ? 0 : 9;
    if (req->cnctType == kTypeAcnc) return checkAdjustableEnd(target, req);
    TargetSplit s;
    if (splitTarget(target, ValueScope::kAfterTag, &s) != SplitOutcome::kOk) return kResultTargetText;
    if (!storeSplit(req, s)) return kResultFailed;
    if (int rc = resolveElement(req)) return rc;
    return resolveItem(req);
}
