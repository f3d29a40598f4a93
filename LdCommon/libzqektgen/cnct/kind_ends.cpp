// The two ends of a request as the kind rules see them: terminal attributes
// read from the instance database, and the groups of target instances.
#include "cnct/kind.h"

#include "inst/lookup.h"
#include "zqektgen/inst.h"

#include <cstring>

namespace zqektgen::cnct {

// One lookup of the terminal serves all its attributes: the same entry the
// terminal queries (method, direction, type) each find.
OwnTerm readOwnTerm(const IEdalCnctReqS& req) {
    OwnTerm t;
    if (const uint8_t* e = instTerminal(req.ownInst, req.ownItem)) {
        t.method = rec::u16(e, rec::kTermMethod);
        t.direction = rec::u8(e, rec::kTermDirection);
        t.type = rec::u8(e, rec::kTermType);
    }
    return t;
}

TargetTerm readTargetTerm(const IEdalCnctReqS& req) {
    TargetTerm t;
    if (const uint8_t* e = instTerminal(req.tgtInst, req.tgtItemName)) {
        t.method = rec::u16(e, rec::kTermMethod);
        t.type = rec::u8(e, rec::kTermType);
    }
    return t;
}

// The data type that the item's connection information reports.
unsigned readTargetDataType(const IEdalCnctReqS& req) {
    const uint8_t* e = instDataItem(req.tgtInst, req.tgtItemName);
    return e ? rec::u8(e, rec::kItemDataType) : 0;
}

bool ownItemIs(const IEdalCnctReqS& req, const char* name) {
    return req.ownItem != nullptr && std::strcmp(req.ownItem, name) == 0;
}

bool isBlock(int instNo) { return IEdalCheckBlockInst(instNo) == 1; }

// Instance numbers are 16-bit, as the instance lookups take them.
bool isFieldbusBlock(int instNo) {
    return IEdalInstCheckFBByNo(static_cast<unsigned short>(instNo)) == 1;
}

}  // namespace zqektgen::cnct
