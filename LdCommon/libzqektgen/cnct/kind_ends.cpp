// The two ends of a request as the kind rules see them: terminal attributes
// read from the instance database, and the groups of target instances.
#include "cnct/kind.h"

#include "zqektgen/inst.h"

#include <cstring>

namespace zqektgen::cnct {

OwnTerm readOwnTerm(const IEdalCnctReqS& req) {
    OwnTerm t;
    unsigned short method = 0;
    unsigned char direction = 0, type = 0;
    if (IEdalInstGetTermMethod(req.ownInst, req.ownItem, &method) == 0) t.method = method;
    if (IEdalInstGetTermDirection(req.ownInst, req.ownItem, &direction) == 0) t.direction = direction;
    if (IEdalInstGetTermType(req.ownInst, req.ownItem, &type) == 0) t.type = type;
    return t;
}

TargetEnd readTargetEnd(const IEdalCnctReqS& req) {
    TargetEnd t;
    unsigned short method = 0;
    unsigned char type = 0;
    IEdalItemCnctS item{};
    if (IEdalInstGetTermMethod(req.tgtInst, req.tgtItemName, &method) == 0) t.method = method;
    if (IEdalInstGetTermType(req.tgtInst, req.tgtItemName, &type) == 0) t.type = type;
    if (IEdalInstGetDItemCnctInf(req.tgtInst, req.tgtItemName, &item) == 0) t.dataType = item.dataType;
    return t;
}

bool ownItemIs(const IEdalCnctReqS& req, const char* name) {
    return req.ownItem != nullptr && std::strcmp(req.ownItem, name) == 0;
}

bool isIoGroup(int instNo) {
    return instNo == kInstNoInput || instNo == kInstNoOutput || instNo == kInstNoWord ||
           instNo == kInstNoBit;
}

bool isBlock(int instNo) { return IEdalCheckBlockInst(instNo) == 1; }

// Instance numbers are 16-bit, as the instance lookups take them.
bool isFieldbusBlock(int instNo) {
    return IEdalInstCheckFBByNo(static_cast<unsigned short>(instNo)) == 1;
}

bool isAlarmType(int cnctType) {
    return cnctType == kTypeJmod || cnctType == kTypeJbst || cnctType == kTypeJalm;
}

}  // namespace zqektgen::cnct
