// Condition and action references (COND, ACTN, MTRX without own item): the
// target item must serve the use the reference puts it to.
#include "cnct/kind.h"

#include "zqektgen/inst.h"

#include <cstring>

namespace zqektgen::cnct {

namespace {

// Per-use entries of an item: a condition reads it (0, or 2 with a value),
// an action writes it (1, or 3 with a value).
constexpr int kUseCondition = 0;
constexpr int kUseConditionValue = 2;
constexpr int kUseAction = 1;
constexpr int kUseActionValue = 3;

// Instances whose "XS" takes an action, and the one whose "XACT" does.
constexpr int kInstNoXsFirst = 0x1400;
constexpr int kInstNoXsSecond = 0x1401;
constexpr int kInstNoXact = 0x1432;

bool nameIs(const char* name, const char* word) {
    return name != nullptr && std::strcmp(name, word) == 0;
}

bool itemHasUse(const IEdalCnctReqS& req, int use) {
    return IEdalInstGetItemList(req.tgtInst, req.tgtItemName, use) == 0;
}

bool conditionItemUsable(const IEdalCnctReqS& req) {
    const char* item = req.tgtItemName;
    const int use = req.tgtForm == kFormTagItemValue ? kUseConditionValue : kUseCondition;
    return itemHasUse(req, use) || nameIs(item, "XMODE") || nameIs(item, "XALRM") ||
           nameIs(item, "XAF");
}

bool actionItemUsable(const IEdalCnctReqS& req) {
    const char* item = req.tgtItemName;
    const int use = req.tgtForm == kFormTagItemValue ? kUseActionValue : kUseAction;
    const int no = req.tgtInstNo;
    return itemHasUse(req, use) || nameIs(item, "XAF") ||
           (nameIs(item, "XS") && (no == kInstNoXsFirst || no == kInstNoXsSecond)) ||
           (nameIs(item, "XACT") && no == kInstNoXact);
}

// Both kinds want the sub-item case; a process-I/O target needs no item test.
int getKindReference(const IEdalCnctReqS& req, IEdalCnctAnsS& ans, int kind,
                     bool (*usable)(const IEdalCnctReqS&)) {
    if (ans.refCase != kCaseSubItem) return kResultIncompatible;
    if (!group::isProcessIo(req.tgtInstNo) && !usable(req)) return kResultTargetItem;
    return giveKind(ans, kind);
}

}  // namespace

int getKindCondition(IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    return getKindReference(req, ans, kKindCondition, conditionItemUsable);
}

int getKindAction(IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    return getKindReference(req, ans, kKindAction, actionItemUsable);
}

}  // namespace zqektgen::cnct
