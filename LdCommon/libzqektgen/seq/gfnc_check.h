// One general-function connection check: the record that carries a target
// through the steps of CpGfncCnctChk, and the steps themselves. Each step
// returns 0 or the check's result code.
#pragma once
#include "cnct/split.h"

#include <string>

class CZQEEdaRefFCS;

namespace zqektgen::seq {

// Results of CpGfncCnctChk.
enum GfncResult : int {
    kGfncOk = 0,
    kGfncMalformed = 1,  // the text does not split
    kGfncNoTarget = 2,   // tag or label not resolved; process I/O without a type
    kGfncBadItem = 3,    // item missing, not found, not allowed, bad subscripts
    kGfncNoUse = 4,      // the per-use entry asked for is absent
};

enum GfncItemKind : int { kItemNone = 0, kItemData = 1, kItemSub = 2 };

// Cuts text with the connection analysis's split, an '=' value counting in
// the item piece only. 0, or kGfncMalformed for a fifth piece or a value
// after '=' in a text of three or more pieces.
int CpGfncParseTarget(const char* text, cnct::TargetSplit* split);

struct GfncCheck {
    int useCheck = 0;
    CZQEEdaRefFCS* refFcs = nullptr;
    cnct::TargetSplit split;  // tag, item, sub: TAG.ITEM.SUB or TAG.ITEM=SUB
    int instNo = 0;           // 16 significant bits
    std::string instName;     // the tag's instance, or the label's prefix
    int number = 0;           // element or block number
    int itemKind = kItemNone;
    std::string itemName;  // the item without subscripts
};

int CpGfncResolveTarget(GfncCheck* check);              // 0 or kGfncNoTarget
int CpGfncResolveItem(GfncCheck* check);                // 0 or kGfncBadItem
int CpGfncItemType(const GfncCheck& check, int* type);  // 0 or kGfncNoTarget
int CpGfncIoType(const GfncCheck& check, int* type);    // 0 or kGfncNoTarget
int CpGfncUseCheck(const GfncCheck& check);             // 0 or kGfncNoUse

}  // namespace zqektgen::seq
