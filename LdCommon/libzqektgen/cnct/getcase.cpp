// IEdalCnctGetCase: the reference case of a stored request, decided once,
// before the connection kind. The first rule that applies decides.
#include "cnct/request.h"

using namespace zqektgen::cnct;

int IEdalCnctGetCase(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    const bool acnc = req->cnctType == kTypeAcnc;
    int refCase = kCaseItem;
    if (req->cnctType == kTypeArlnk || (acnc && req->adlTag))
        refCase = kCaseTerm;
    else if (req->ownItem && (req->ownItemKind == kItemData || req->ownItemKind == kItemSub))
        refCase = kCaseItem;
    else if (acnc)
        refCase = kCaseTerm;
    else if (req->tgtPieces == 3)
        refCase = kCaseSubItem;
    else if (req->tgtPieces == 2 && req->tgtItemKind == kItemTerm)
        refCase = kCaseTerm;
    ans->refCase = refCase;
    return 0;
}
