// The two use checks of the item and terminal cases: whether the own
// terminal may join a target of this group at all, and whether it takes the
// target item's data type.
#include "cnct/kind.h"

namespace zqektgen::cnct {

bool termUseAllowed(const IEdalCnctReqS& req, const OwnTerm& own, unsigned targetMethod) {
    const int no = req.tgtInstNo;
    if (group::isIoGroup(no)) return hasAny(own.direction, kDirIoGroup);
    if (!isBlock(no)) return hasAny(own.direction, kDirElement);
    return hasAny(own.direction, kDirBlock) ||
           (hasAny(own.method, kMethodJoinIn) && hasAny(targetMethod, kMethodBoth));
}

bool itemUseAllowed(unsigned ownMethod, unsigned targetDataType) {
    const bool a = hasAny(ownMethod, kMethodTypeA), b = hasAny(ownMethod, kMethodTypeB);
    const bool special = targetDataType == kDataTypeSpecial;
    if (a && b) return special;
    if (!a && !b) return !special;
    return true;
}

}  // namespace zqektgen::cnct

using namespace zqektgen::cnct;

int IEdalCnctCheckTermUse(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    if (req == nullptr || ans == nullptr) return kResultIncompatible;
    // The target's method counts only when the target is a terminal.
    const unsigned v = ans->refCase == kCaseTerm ? readTargetTerm(*req).method : 0;
    return termUseAllowed(*req, readOwnTerm(*req), v) ? 0 : kResultIncompatible;
}

int IEdalCnctCheckItemUse(IEdalCnctReqS* req) {
    if (req == nullptr) return kResultIncompatible;
    return itemUseAllowed(readOwnTerm(*req).method, readTargetDataType(*req)) ? 0
                                                                              : kResultIncompatible;
}
