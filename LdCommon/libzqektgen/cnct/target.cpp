// The target: the split of its text, its element (a tag through the
// reference tables, a label through the label conversion), its item, the
// station check of %GS elements, and the adjustable end of ACNC requests.
#include "common/instgroups.h"
#include "cnct/itemlists.h"
#include "cnct/pioitems.h"
#include "cnct/reqtables.h"
#include "cnct/reqtext.h"
#include "cnct/resolve.h"
#include "cnct/request.h"
#include "cnct/split.h"
#include "cnct/termbits.h"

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

bool present(const char* text) { return text && text[0] != '\0'; }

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

int resolveElement(IEdalCnctReqS* req) {
    ResolvedElement e;
    if (!resolveTargetElement(req->refFcs, req->tgtTag, kAnalysisPolicy, &e))
        return kResultTargetUnresolved;
    req->tgtInstNo = e.instNo;
    req->tgtNo = e.number;
    req->tgtSubNo = e.subNo;
    return setText(&req->tgtInst, e.instName) ? 0 : kResultFailed;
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
    ResolvedElement n;
    if (!resolveTargetElement(req->refFcs, req->tgtTag, kAnalysisPolicy, &n))
        return kResultTargetItem;
    if (n.subNo == 0) return 0;
    _OdtStnInf conf{};
    const int rc = EdalObjStnConfByName(stationContext().sysObj, req->station, &conf);
    if (rc != 0) {
        logAt("MSG", kLibraryMessageId, static_cast<unsigned int>(rc),
              "EdalObjStnConfByName Error");
        return kResultIncompatible;  // no configuration to compare with: the element counts as foreign
    }
    return n.subNo == conf.subNo ? 0 : kResultIncompatible;
}

// ---- item ---------------------------------------------------------------

// Items every instance is taken to have.
int implicitItemKind(const char* item) {
    for (const char* name : {"XMODE", "XALRM", "XAF", "XS"})
        if (std::strcmp(item, name) == 0) return kItemData;
    return std::strcmp(item, "XACT") == 0 ? kItemSub : kItemNone;
}

// [i] or [i,j] on tgtItem: the subscripts are taken off the item and
// checked against its dimensions.
int takeSubscripts(IEdalCnctReqS* req) {
    std::string item = req->tgtItem;
    if (!takeItemSubscripts(req->tgtInst, &item, &req->tgtIdx1, &req->tgtIdx2))
        return kResultTargetItem;
    if (item.size() == std::strlen(req->tgtItem)) return 0;
    return setText(&req->tgtItem, item) ? 0 : kResultFailed;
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
        if (!takesDefaultItem(instNo, kAnalysisPolicy)) return kResultTargetItem;
        if (!setText(&req->tgtItem, "PV")) return kResultFailed;
        if (int rc = setTargetItem(req, kItemData, "PV")) return rc;
        // A %GS element named without item is checked like any other.
        return instNo == group::kStationElem ? checkStation(req) : 0;
    }
    if (instNo == group::kStationElem)
        if (int rc = checkStation(req)) return rc;
    if (group::isProcessIo(instNo))
        return isPioItemName(req->tgtItem) ? setTargetItem(req, kItemData, req->tgtItem)
                                           : kResultTargetItem;
    if (int rc = takeSubscripts(req)) return rc;
    const int kind = targetItemKind(req->tgtInst, req->tgtItem);
    return kind == kItemNone ? kResultTargetItem : setTargetItem(req, kind, req->tgtItem);
}

// ---- adjustable end -------------------------------------------------------

int checkAdjustableEnd(const char* target, IEdalCnctReqS* req) {
    TargetSplit s;
    if (splitTarget(target, kAnalysisPolicy.valueScope, &s) != SplitOutcome::kOk || s.pieces > 2)
        return kResultIncompatible;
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
    if (!present(target)) return targetOptional(req->cnctType) ? 0 : kResultTargetText;
    if (req->cnctType == kTypeAcnc) return checkAdjustableEnd(target, req);
    TargetSplit s;
    if (splitTarget(target, kAnalysisPolicy.valueScope, &s) != SplitOutcome::kOk)
        return kResultTargetText;
    if (!storeSplit(req, s)) return kResultFailed;
    if (int rc = resolveElement(req)) return rc;
    return resolveItem(req);
}
