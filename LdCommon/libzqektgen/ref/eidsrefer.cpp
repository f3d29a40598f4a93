// Registration of a validated connection: one connect-table record naming
// its source and destination ends by tag, label and item, paired with a
// connection registered in the opposite direction, and the source element
// marked for connections of kind 8.
#include "check/labels.h"
#include "cnct/request.h"
#include "ref/eidsrefer.h"
#include "common/guard.h"
#include "frame/log.h"
#include "sibling/zqcodes.h"
#include "sibling/zqeeda_ref.h"
#include "zqektgen/check.h"

#include <cstring>

using zqektgen::logError;
namespace cnct = zqektgen::cnct;
namespace label = zqektgen::label;

namespace {

// Instance numbers whose source item is chosen otherwise than as the own item.
constexpr int kInstNoAlarm = 0x1070;
constexpr int kInstNoSeqFirst = 0x1400;
constexpr int kInstNoSeqLast = 0x1402;
constexpr int kInstNoSeqExtra = 0x1411;

// Room for the canonical form of any label the rewrite accepts: a prefix of
// up to 263 characters and a number printed in full.
constexpr size_t kCanonicalSize = 320;

// An absent text is the empty one: in the records, as a key and in messages.
const char* textOf(const char* text) { return text != nullptr ? text : ""; }

bool isEmpty(const char* text) { return text == nullptr || *text == '\0'; }

bool isPairedClass(int addrClass) {
    // The terminal-case classes: a terminal joined to a terminal, with or
    // without its item, or a switch pair.
    return addrClass == cnct::kClassTermTarget || addrClass == cnct::kClassTermItem ||
           addrClass == cnct::kClassSwitchUp || addrClass == cnct::kClassSwitchDown;
}

CString numberLabel(const char* format, int number) {
    char text[label::kComposedSize];
    if (label::composeNumberLabel(format, number, text, sizeof text) != 0) return CString();
    return CString(text);
}

// One registration: the request, its records and whether the source end
// was found in the element table (its record then sits in source).
struct Registration {
    const IEdalCnctReqS& req;
    const IEdalCnctAnsS& ans;
    CZQEEdaRefFCS& ref;
    _ZQEConnectTbl cnct{};
    _ZQEElemTbl source{};
    bool sourceKnown = false;

    const char* reqTag() const { return textOf(req.reqTag); }
};

// Source tag from reqTag: the element's tag name when the element table
// knows it, else reqTag as given.
void resolveSourceTag(Registration& r) {
    if (r.ref.ElemTblSearch(r.reqTag(), &r.source) == 0) {
        r.cnct.srcTag = r.source.tagName;
        r.sourceKnown = true;
    } else {
        r.cnct.srcTag = r.reqTag();
    }
}

const char* sourceItem(const IEdalCnctReqS& req) {
    const int instNo = req.ownInstNo;
    if (instNo == kInstNoAlarm)
        return req.tgtRest != nullptr && std::strcmp(req.tgtRest, "ALRM") == 0 ? textOf(req.ownItem)
                                                                               : " ";
    if ((instNo >= kInstNoSeqFirst && instNo <= kInstNoSeqLast) || instNo == kInstNoSeqExtra)
        return textOf(req.ownText);
    return textOf(req.ownItem);
}

void setSource(Registration& r) {
    if (r.req.cnctType == cnct::kTypePrcd) {
        const CString procLabel = numberLabel(label::kFmtProcess, r.req.ownBlockNo);
        if (isEmpty(r.req.reqTag))
            r.cnct.srcTag = procLabel;
        else
            resolveSourceTag(r);
        r.cnct.srcLabel = procLabel;
        r.cnct.srcItem = "PV";
        return;
    }
    resolveSourceTag(r);
    r.cnct.srcLabel = numberLabel(label::kFmtBlock, r.req.ownBlockNo);
    r.cnct.srcItem = sourceItem(r.req);
}

// A label is registered under its element's names, or in its canonical
// form when the element table does not know it.
int setLabelDestination(Registration& r, char* tgtTag) {
    _ZQEElemTbl dest{};
    if (r.ref.ElemTblSearch(tgtTag, &dest) == 0) {
        r.cnct.dstTag = dest.tagName;
        r.cnct.dstLabel = dest.label;
        return 0;
    }
    char canonical[kCanonicalSize] = {};
    if (IEdalGetValidElemNoStr(tgtTag, canonical) != 0) {
        logError(0, "setEidsRefer:IEdalGetValidElemNoStr Error TagName = %s", tgtTag);
        return -1;
    }
    r.cnct.dstTag = canonical;
    r.cnct.dstLabel = canonical;
    return 0;
}

int setDestination(Registration& r) {
    if (r.req.cnctType == cnct::kTypeAcnc) {
        r.cnct.dstTag = textOf(r.req.acncTag);
        r.cnct.dstLabel = " ";
    } else {
        char* tgtTag = r.req.tgtTag;
        r.cnct.dstTag = tgtTag;
        if (label::isLabelText(tgtTag)) {
            if (setLabelDestination(r, tgtTag) != 0) return -1;
        } else {
            _ZQEElemTbl dest{};
            const unsigned int result = r.ref.ElemTblSearch(tgtTag, &dest);
            if (result != 0) {
                logError(result, "setEidsRefer:ElemTblSerach Error TagName = %s", r.reqTag());
                return -1;
            }
            r.cnct.dstLabel = dest.label;
        }
    }
    r.cnct.dstItem = isEmpty(r.req.tgtRest) ? textOf(r.req.tgtItemName) : r.req.tgtRest;
    return 0;
}

// Marks the connection paired with one registered in the opposite
// direction, and that one paired with it.
int pairWithOpposite(Registration& r) {
    const _ZQEConnectTbl& c = r.cnct;
    _ZQEConnectTbl opposite{};
    unsigned int result = r.ref.ConnectTblSearch(c.dstTag, c.dstLabel, c.dstItem, c.srcTag,
                                                 c.srcLabel, c.srcItem, &opposite);
    if (result == ZQE_ERR_NO_ENTRY) {
        r.cnct.unpaired = 1;
        return 0;
    }
    if (result != 0) {
        logError(result, "setEidsRefer:ConnectTblSearch Error TagName = %s", c.dstTag.GetString());
        return -1;
    }
    // The stored one's own keys, before its record changes.
    const _ZQEConnectTbl key = opposite;
    opposite.unpaired = 0;
    result = r.ref.ConnectTblEdit(key.srcTag, key.srcLabel, key.srcItem, key.dstTag, key.dstLabel,
                                  key.dstItem, &opposite);
    if (result != 0) {
        logError(result, "setEidsRefer:ConnectTblEdit Error TagName = %s", key.srcTag.GetString());
        return -1;
    }
    r.cnct.unpaired = 0;
    return 0;
}

int addConnection(Registration& r) {
    const unsigned int result = r.ref.ConnectTblAdd(&r.cnct);
    if (result != 0) {
        logError(result, "ConnectTblAdd Error TagName = %s", r.reqTag());
        return -1;
    }
    return 0;
}

// The pairing edit and the add are one change: a registration that fails
// leaves the partner as it was. Inside a caller's scope this is a nested one.
int storePaired(Registration& r) {
    CZQEEdaRefScope scope(r.ref);
    if (const unsigned int result = scope.BeginResult()) {
        logError(result, "setEidsRefer:Begin Error TagName = %s", r.reqTag());
        return -1;
    }
    if (pairWithOpposite(r) != 0 || addConnection(r) != 0) return -1;  // the scope rolls back
    if (const unsigned int result = scope.Commit()) {
        logError(result, "setEidsRefer:Commit Error TagName = %s", r.reqTag());
        return -1;
    }
    return 0;
}

int storeConnection(Registration& r) {
    if (r.req.cnctType == cnct::kTypeAcnc) {
        r.cnct.unpaired = 0;
        return addConnection(r);
    }
    if (isPairedClass(r.ans.addrClass)) return storePaired(r);
    return addConnection(r);  // unpaired stays as ConnectTblInit set it
}

// A failed mark is logged; the connection stays registered.
void markSource(Registration& r) {
    r.source.refFlag = 1;
    const unsigned int result = r.ref.ElemTblEdit(r.source.tagName, &r.source);
    if (result != 0)
        logError(result, "setEidsRefer:ElemTblEdit Error TagName = %s",
                 r.source.tagName.GetString());
}

int openTables(Registration& r) {
    unsigned int result = r.ref.ConnectTblOpen(0, 0);
    if (result != 0) {
        logError(result, "setEidsRefer:ConnectTblOpen Error TagName = %s", r.reqTag());
        return -1;
    }
    r.ref.ConnectTblInit(&r.cnct);
    result = r.ref.ElemTblOpen(0, 0);
    if (result != 0) {
        logError(result, "setEidsRefer:ElemTblOpen Error TagName = %s", r.reqTag());
        return -1;
    }
    return 0;
}

int registerConnection(const IEdalCnctReqS& req, const IEdalCnctAnsS& ans) {
    if (req.cnctType == cnct::kTypeArlnk) return 0;
    // Only an adjustable-end request reaches here without a target tag; it
    // has nothing to register unless it is an ACNC request.
    if (req.tgtTag == nullptr && req.cnctType != cnct::kTypeAcnc) return 0;
    if (req.refFcs == nullptr) return -1;

    Registration r{req, ans, *req.refFcs};
    if (openTables(r) != 0) return -1;
    setSource(r);
    if (setDestination(r) != 0 || storeConnection(r) != 0) return -1;
    // A kind-8 connection marks its source element as referred to.
    if (r.sourceKnown && ans.cnctKind == cnct::kKindTermTypeB) markSource(r);
    return 0;
}

}  // namespace

int setEidsRefer(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    if (req == nullptr || ans == nullptr) return -1;
    return zqektgen::guarded(-1, [&] { return registerConnection(*req, *ans); });
}
