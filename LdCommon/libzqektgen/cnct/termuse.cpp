// The two use checks of the item and terminal cases: whether the own
// terminal may join a target of this group at all, and whether it takes the
// target item's data type.
#include "cnct/kind.h"

using namespace zqektgen::cnct;

int IEdalCnctCheckTermUse(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    if (req == nullptr || ans == nullptr) return 4;
    const OwnTerm own = readOwnTerm(*req);
    // The target's method counts only when the target is a terminal.
    const unsigned v = ans->refCase == kCaseTerm ? readTargetEnd(*req).method : 0;
    const int no = req->tgtInstNo;
    bool allowed;
    if (isIoGroup(no)) allowed = hasAny(own.direction, kDirIoGroup);
    else if (!isBlock(no)) allowed = hasAny(own.direction, kDirElement);
    else allowed = hasAny(own.direction, kDirBlock) ||
                   (hasAny(own.method, kMethodJoinIn) && hasAny(v, kMethodBoth));
    return allowed ? 0 : 4;
}

int IEdalCnctCheckItemUse(IEdalCnctReqS* req) {
    if (req == nullptr) return 4;
    const unsigned m = readOwnTerm(*req).method;
    const bool a = hasAny(m, kMethodTypeA), b = hasAny(m, kMethodTypeB);
    const bool special = readTargetEnd(*req).dataType == kDataTypeSpecial;
    if (a && b) return special ? 0 : 4;
    if (!a && !b) return special ? 4 : 0;
    return 0;
}
