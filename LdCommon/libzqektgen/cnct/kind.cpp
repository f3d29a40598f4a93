// IEdalCnctGetKind: whether the two resolved ends may be joined under the
// requested type, and the connection kind they make. The first rule set
// that applies decides; the terminal, item and sub-item cases and the
// condition and action rules live in their own files.
#include "cnct/kind.h"

namespace zqektgen::cnct {

namespace {

// An array link takes its kind from the target terminal's type.
int getKindArrayLink(IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    return giveKind(
        ans, hasAny(readTargetTerm(req).type, kTermTypeB) ? kKindArrayLinkB : kKindArrayLinkA);
}

// An adjustable end: only terminals that may be one, and without the end
// no terminal that works both ways.
int getKindAdjustable(IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    if (req.ownItemKind != kItemTerm) return giveKind(ans, kKindItemToTerm);
    const unsigned m = readOwnTerm(req).method;
    if (hasAny(m, kMethodNoAdl)) return kResultIncompatible;
    if (req.adlTag != nullptr) return giveKind(ans, kKindAdlEnd);
    if (hasAny(m, kMethodBoth)) return kResultIncompatible;
    return giveKind(ans, kKindAdlNoEnd);
}

// A data item or S-item of the own block joins only a target terminal.
int getKindOwnItem(const IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    return req.tgtItemKind == kItemTerm ? giveKind(ans, kKindItemToTerm) : kResultNoJoin;
}

// A procedure: the kind follows the target group.
int getKindProcedure(const IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    if (ans.refCase != kCaseItem) return kResultIncompatible;
    const int no = req.tgtInstNo;
    if (no == group::kStationElem) return giveKind(ans, kKindReadsStationElem);
    if (group::isIoGroup(no)) return giveKind(ans, kKindReadsIo);
    if (no == group::kElemWritten || isBlock(no)) return giveKind(ans, kKindWrites);
    return giveKind(ans, kKindReads);
}

// JMOD, JBST, JALM and ALMP without own item write the own X-item.
int getKindOwnXItem(IEdalCnctAnsS& ans) {
    return ans.refCase == kCaseItem ? giveKind(ans, kKindWrites) : kResultIncompatible;
}

// Requests without own item (COND and ACTN always come here: their own item
// is kept only whole, in ownText).
int getKindWithoutOwnItem(IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    switch (req.cnctType) {
    case kTypePrcd:
        return getKindProcedure(req, ans);
    case kTypeCond:
        return getKindCondition(req, ans);
    case kTypeActn:
        return getKindAction(req, ans);
    case kTypeMtrx:
        return req.direction == kDirectionIn ? getKindCondition(req, ans) : getKindAction(req, ans);
    case kTypeJmod:
    case kTypeJbst:
    case kTypeJalm:
    case kTypeAlmp:
        return getKindOwnXItem(ans);
    default:
        return kResultNoJoin;
    }
}

int getKindOwnTerminal(IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    switch (ans.refCase) {
    case kCaseItem:
        return getKindItemCase(req, ans);
    case kCaseTerm:
        return getKindTermCase(req, ans);
    case kCaseSubItem:
        return getKindSubItemCase(req, ans);
    default:
        return kResultIncompatible;  // no case decided: nothing to join
    }
}

}  // namespace

}  // namespace zqektgen::cnct

using namespace zqektgen::cnct;

int IEdalCnctGetKind(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    if (req == nullptr || ans == nullptr) return kResultNoJoin;
    if (req->cnctType == kTypeArlnk) return getKindArrayLink(*req, *ans);
    if (req->cnctType == kTypeAcnc) return getKindAdjustable(*req, *ans);
    if (req->ownItemKind == kItemData || req->ownItemKind == kItemSub)
        return getKindOwnItem(*req, *ans);
    if (req->ownItemKind == kItemTerm) return getKindOwnTerminal(*req, *ans);
    return getKindWithoutOwnItem(*req, *ans);
}
