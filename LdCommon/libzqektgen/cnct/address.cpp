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
    {kClassPio, IEdalCnctGetPioAddress},
    {kClassStationElem, buildSystemElementAddress},
    {kClassElement, buildElementAddress},
    {kClassBlockRead, buildReadItemAddress},
    {kClassBlockWrite, buildWrittenItemAddress},
    {kClassTermTarget, buildTerminalAddress},
    {kClassTermItem, buildTerminalItemAddress},
    {kClassSwitchUp, buildSwitchPairAddress},
    {kClassSwitchDown, buildSwitchSingleAddress},
    {kClassBlockSItem, buildSItemAddress},
    {kClassElemWritten, buildWrittenSystemAddress},
    {kClassAdlOwnTerm, buildOwnTerminalAddress},
    {kClassArrayLink, buildArrayLinkAddress},
    {kClassOwnXItem, buildOwnXItemAddress},
    {kClassWordBit, buildWordElementAddress},
};

// Terminal case: the class follows from the kind alone; 0 for a kind that
// has none.
int terminalClass(int kind) {
    switch (kind) {
    case kKindTermTypeB:
    case kKindTermToBoth:
    case kKindAdlEnd:
    case kKindFieldbusNarrow:
    case kKindToFieldbus:
    case kKindFieldbusSet:
        return kClassTermTarget;
    case kKindTermTypeA:
    case kKindTermSet:
    case kKindFieldbusTypeB:
        return kClassTermItem;
    case kKindBothUp:
        return kClassSwitchUp;
    case kKindBothDown:
        return kClassSwitchDown;
    case kKindAdlNoEnd:
        return kClassAdlOwnTerm;
    case kKindArrayLinkA:
    case kKindArrayLinkB:
        return kClassArrayLink;
    default:
        return kClassNone;
    }
}

// Item and sub-item cases: the first rule that applies.
int itemClass(const IEdalCnctReqS& req, int kind) {
    const int no = req.tgtInstNo;
    if (isAlarmType(req.cnctType)) return kClassOwnXItem;
    if (zqektgen::group::isProcessIo(no)) return kClassPio;
    if (zqektgen::group::isWords(no)) return kClassWordBit;
    if (no == zqektgen::group::kStationElem) return kClassStationElem;
    if (no == zqektgen::group::kElemWritten && (kind == kKindWrites || kind == kKindAction))
        return kClassElemWritten;
    if (!IEdalCheckBlockInst(no)) return kClassElement;
    if (kind == kKindReads) return kClassBlockRead;
    if (kind == kKindWrites) return kClassBlockWrite;
    if (req.tgtItemKind == kItemSub) return kClassBlockSItem;
    if (kind == kKindAction) return kClassBlockWrite;
    return kClassBlockRead;
}

Builder builderOf(int addrClass) {
    for (const ClassBuilder& b : kBuilders)
        if (b.addrClass == addrClass) return b.build;
    return nullptr;
}

// Bytes 8 to 11: the descriptor of the condition or action.
int appendDescriptor(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    unsigned char descriptor[4] = {};
    const int result = IEdalCnctGetCondAct(req, ans, descriptor);
    if (result != 0) return result;
    std::memcpy(ans->addr + kEntrySize, descriptor, sizeof descriptor);
    ans->addrLen = kLenWithDescriptor;
    return 0;
}

}  // namespace

int IEdalCnctGetAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    if (req == nullptr || ans == nullptr) return kResultIncompatible;
    if (ans->cnctKind == kKindItemToTerm) {  // nothing to address
        ans->addrLen = kLenNone;
        return 0;
    }
    std::memset(ans->addr, 0, sizeof ans->addr);
    ans->addrLen = kLenNone;

    const bool terminalCase = ans->refCase == kCaseTerm;
    const int addrClass =
        terminalCase ? terminalClass(ans->cnctKind) : itemClass(*req, ans->cnctKind);
    const Builder build = builderOf(addrClass);
    if (build == nullptr) return kResultIncompatible;
    ans->addrClass = addrClass;

    const int result = build(req, ans);
    if (result != 0) return result;
    if (ans->refCase == kCaseSubItem) return appendDescriptor(req, ans);
    return 0;
}
