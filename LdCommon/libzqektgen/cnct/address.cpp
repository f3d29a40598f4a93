// The address stage of a connection request: the address class from the
// reference case, the connection kind and the target, then the record of
// that class, and in the sub-item case the condition or action descriptor
// behind the target's entry.
#include "cnct/address_build.h"

#include "zqektgen/inst.h"

#include <cstring>


namespace {

using namespace zqektgen::cnct;
using namespace zqektgen::cnct::addr;

using Builder = int (*)(IEdalCnctReqS*, IEdalCnctAnsS*);

struct ClassBuilder {
    int addrClass;
    Builder build;
};

constexpr ClassBuilder kBuilders[] = {
    {1, IEdalCnctGetPioAddress},       {2, buildSystemElementAddress},
    {3, buildElementAddress},          {4, buildReadItemAddress},
    {5, buildWrittenItemAddress},      {6, buildTerminalAddress},
    {7, buildTerminalItemAddress},     {8, buildSwitchPairAddress},
    {9, buildSwitchSingleAddress},     {10, buildSItemAddress},
    {11, buildWrittenSystemAddress},   {12, buildOwnTerminalAddress},
    {13, buildArrayLinkAddress},       {14, buildOwnXItemAddress},
    {15, buildWordElementAddress},
};

// Terminal case: the class follows from the kind alone; 0 for a kind that
// has none.
int terminalClass(int kind)
{
    switch (kind) {
    case 8: case 11: case 17: case 22: case 23: case 25: return 6;
    case 9: case 10: case 21: return 7;
    case 13: return 8;
    case 12: return 9;
    case 18: return 12;
    case 19: case 20: return 13;
    default: return 0;
    }
}

bool isXItemType(int type) { return type == kTypeJmod || type == kTypeJbst || type == kTypeJalm; }

// Item and sub-item cases: the first rule that applies.
int itemClass(const IEdalCnctReqS& req, int kind)
{
    const int no = req.tgtInstNo;
    if (isXItemType(req.cnctType)) return 14;
    if (isPioTarget(no)) return 1;
    if (isWordTarget(no)) return 15;
    if (no == kInstSystem) return 2;
    if (no == kInstSystemWrite && (kind == 3 || kind == 15)) return 11;
    if (!IEdalCheckBlockInst(no)) return 3;
    if (kind == 2) return 4;
    if (kind == 3) return 5;
    if (req.tgtItemKind == kItemSub) return 10;
    if (kind == 15) return 5;
    return 4;
}

Builder builderOf(int addrClass)
{
    for (const ClassBuilder& b : kBuilders)
        if (b.addrClass == addrClass) return b.build;
    return nullptr;
}

// Bytes 8 to 11: the descriptor of the condition or action.
int appendDescriptor(IEdalCnctReqS* req, IEdalCnctAnsS* ans)
{
    unsigned char descriptor[4] = {};
    const int result = IEdalCnctGetCondAct(req, ans, descriptor);
    if (result != 0) return result;
    std::memcpy(ans->addr + kEntrySize, descriptor, sizeof descriptor);
    ans->addrLen = kLenWithDescriptor;
    return 0;
}

}  // namespace

int IEdalCnctGetAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans)
{
    if (req == nullptr || ans == nullptr) return 4;
    if (ans->cnctKind == 1) {   // nothing to address
        ans->addrLen = 0;
        return 0;
    }
    std::memset(ans->addr, 0, sizeof ans->addr);
    ans->addrLen = 0;

    const bool terminalCase = ans->refCase == kCaseTerm;
    const int addrClass = terminalCase ? terminalClass(ans->cnctKind) : itemClass(*req, ans->cnctKind);
    const Builder build = builderOf(addrClass);
    if (build == nullptr) return 4;
    ans->addrClass = addrClass;

    const int result = build(req, ans);
    if (result != 0) return result;
    if (ans->refCase == kCaseSubItem) return appendDescriptor(req, ans);
    return 0;
}
