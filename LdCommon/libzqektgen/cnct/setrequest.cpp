// Storing and validating a connection request; handing the result to the
// caller; releasing the work record.
#include "cnct/reqtables.h"
#include "cnct/reqtext.h"
#include "cnct/request.h"

#include "zqektgen/inst.h"

#include <cstring>

using namespace zqektgen::cnct;

namespace {

// Instance names as the instance list holds them: 8 bytes and a NUL.
constexpr size_t kInstNameSize = 9;

bool present(const char* text) { return text && text[0] != '\0'; }

// An ACNC request names its source by its tag, which may not be "%%" and a
// digit; without a tag there is no source to register.
bool acncTagRefused(const char* reqTag) {
    return !reqTag ||
           (reqTag[0] == '%' && reqTag[1] == '%' && reqTag[2] >= '0' && reqTag[2] <= '9');
}

int storeOwnInstance(IEdalCnctReqS* req, int ownInstNo) {
    if (ownInstNo == 0) return 0;
    // An instance number has 16 bits; a wider argument names no instance
    // instead of wrapping onto one.
    if (ownInstNo < 0 || ownInstNo > 0xFFFF) return kResultOwnInstance;
    char name[kInstNameSize] = {};
    if (IEdalInstGetInstName(static_cast<unsigned short>(ownInstNo), name) != 0)
        return kResultOwnInstance;
    req->ownInstNo = ownInstNo;
    return setText(&req->ownInst, name) ? 0 : kResultFailed;
}

}  // namespace

int IEdalCnctSetRequest(IEdalCnctReqS* req, CZQEEdaRefFCS* refFcs, char* station, int reqKind,
                        char* type, char* reqTag, int ownBlockNo, char* ownItem, char* target,
                        char* dir, char* adlTag, char* adlItem, int ownInstNo) {
    // Without a station name neither its configuration nor its constants
    // can be read. The reference tables are only needed where a tag is
    // looked up, a process I/O element queried or a connection registered;
    // each of those stages refuses a missing object with its own code, so
    // the checks keep their order.
    if (!station) return kResultOwnInstance;
    req->refFcs = refFcs;
    if (!setText(&req->station, station) || !setText(&req->reqTag, reqTag) ||
        !setText(&req->adlTag, adlTag) || !setText(&req->adlItem, adlItem))
        return kResultFailed;
    req->ownBlockNo = ownBlockNo;

    if (!isRequestKind(reqKind)) return kResultRequestKind;
    req->reqKind = reqKind;
    req->cnctType = typeCodeOf(type);
    if (req->cnctType == 0) return kResultType;
    if (dir && !directionOf(dir, &req->direction)) return kResultDirection;

    if (int rc = storeOwnInstance(req, ownInstNo)) return rc;
    if (req->cnctType == kTypeAcnc && acncTagRefused(req->reqTag)) return kResultIncompatible;

    // An empty own item is no own item.
    const int own = IEdalCnctCheckOwnItem(present(ownItem) ? ownItem : nullptr, req->ownInst, req);
    if (own != 0) return own == kResultFailed ? own : kResultNoJoin;
    return IEdalCnctCheckTarget(target, req);
}

int IEdalCnctSetResult(IEdalCnctAnsS* ans, void* outAddr, int* outLen, int* outKind) {
    std::memcpy(outAddr, ans->addr, sizeof ans->addr);
    *outLen = ans->addrLen;
    *outKind = ans->cnctKind;
    return 0;
}

void IEdalCnctFree(IEdalCnctReqS* req) {
    char** fields[] = {&req->station, &req->reqTag,      &req->ownInst, &req->ownItem,
                       &req->tgtTag,  &req->tgtItem,     &req->tgtSub,  &req->tgtRest,
                       &req->tgtInst, &req->tgtItemName, &req->adlTag,  &req->adlItem,
                       &req->acncTag, &req->ownText};
    for (char** f : fields) clearText(f);
}
