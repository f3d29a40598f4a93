// An own terminal joined to a target item (the item case) or to a sub-item
// (condition or action on the target's item).
#include "cnct/kind.h"

namespace zqektgen::cnct {

namespace {

// The own terminal reads the target.
int readKind(int tgtInstNo) {
    if (tgtInstNo == group::kStationElem) return kKindReadsStationElem;
    if (group::isIoGroup(tgtInstNo)) return kKindReadsIo;
    return kKindReads;
}

// The own terminal writes the target; only "OUT" writes process I/O directly.
int writeKind(const IEdalCnctReqS& req) {
    if (req.tgtInstNo == group::kStationElem) return kKindWritesStationElem;
    if (group::isIoGroup(req.tgtInstNo)) return ownItemIs(req, "OUT") ? kKindOutToIo : kKindWrites;
    return kKindWrites;
}

// A terminal that works both ways takes its way from the request: "I" reads,
// "O" writes, no direction is an error.
int itemCaseKind(const IEdalCnctReqS& req, unsigned method, int& kind) {
    if (hasAny(method, kMethodBoth)) {
        if (req.direction == kDirectionIn)
            kind = readKind(req.tgtInstNo);
        else if (req.direction == kDirectionOut)
            kind = writeKind(req);
        else
            return kResultDirection;
        return 0;
    }
    if (hasAny(method, kMethodReads))
        kind = readKind(req.tgtInstNo);
    else if (hasAny(method, kMethodWrites))
        kind = writeKind(req);
    else
        return kResultIncompatible;
    return 0;
}

}  // namespace

int getKindItemCase(IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    const OwnTerm own = readOwnTerm(req);
    int kind = kKindUndecided;
    const int rc = itemCaseKind(req, own.method, kind);
    if (rc != 0) return rc;
    // The target's method counts only in the terminal case.
    if (!termUseAllowed(req, own, 0) || !itemUseAllowed(own.method, readTargetDataType(req)))
        return kResultIncompatible;
    return giveKind(ans, kind);
}

int getKindSubItemCase(IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    if (isAlarmType(req.cnctType)) return kResultNoJoin;
    const OwnTerm own = readOwnTerm(req);
    if (!hasAny(own.direction, kDirSubItem) || !hasAny(own.method, kMethodSubItem))
        return kResultIncompatible;
    if (hasAny(own.method, kMethodCond)) return giveKind(ans, kKindCondition);
    if (hasAny(own.method, kMethodAct)) return giveKind(ans, kKindAction);
    return kResultIncompatible;
}

}  // namespace zqektgen::cnct
