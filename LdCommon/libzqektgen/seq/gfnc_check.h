// One general-function connection check: the record that carries a target
// through the steps of CpGfncCnctChk, and the steps themselves. Each step
// returns 0 or the check's result code.
#pragma once
#include <string>

class CZQEEdaRefFCS;

namespace zqektgen::seq {

// Results of CpGfncCnctChk.
enum GfncResult : int {
    kGfncOk = 0,
    kGfncMalformed = 1,   // the text does not split
    kGfncNoTarget = 2,    // tag or label not resolved; process I/O without a type
    kGfncBadItem = 3,     // item missing, not found, not allowed, bad subscripts
    kGfncNoUse = 4,       // the per-use entry asked for is absent
};

// Forms of a target text.
enum GfncForm : int { kFormTagItem = 1, kFormTag = 2, kFormMore = 3, kFormItemValue = 4 };

enum GfncItemKind : int { kItemNone = 0, kItemData = 1, kItemSub = 2 };

// A target text cut at its '.'s: TAG, TAG.ITEM, TAG.ITEM.X[.Y], TAG.ITEM=VALUE.
struct GfncTargetSplit {
    int form = 0;           // GfncForm
    int pieceCount = 0;     // '.'s plus one, plus one for a value
    std::string target;     // first piece: tag name or label
    bool hasItem = false;   // a second piece was cut (a trailing '.' cuts none)
    std::string item;       // second piece; its part before '=' in form 4
    std::string third;      // third piece, or the value after '='
    std::string fourth;     // fourth piece, read by nothing
};

// Splits text into at most four pieces. 0, or kGfncMalformed for a fifth
// piece or a value after '=' in a text of three or more pieces.
int CpGfncParseTarget(const char* text, GfncTargetSplit* split);

struct GfncCheck {
    int useCheck = 0;
    CZQEEdaRefFCS* refFcs = nullptr;
    GfncTargetSplit split;
    int instNo = 0;         // 16 significant bits
    std::string instName;   // the tag's instance, or the label's prefix
    int number = 0;         // element or block number
    int itemKind = kItemNone;
    std::string itemName;   // the item without subscripts
};

// Instance numbers with an item of their own when the target names none:
// element groups and process I/O.
bool takesDefaultItem(int instNo);

int CpGfncResolveTarget(GfncCheck* check);   // 0 or kGfncNoTarget
int CpGfncResolveItem(GfncCheck* check);     // 0 or kGfncBadItem
// Reads the item's subscripts, cuts them off *item and checks them against
// the item's dimensions. False when they are malformed or out of range.
bool CpGfncSubscripts(const GfncCheck& check, std::string* item);
int CpGfncItemType(const GfncCheck& check, int* type);   // 0 or kGfncNoTarget
int CpGfncIoType(const GfncCheck& check, int* type);     // 0 or kGfncNoTarget
int CpGfncUseCheck(const GfncCheck& check);              // 0 or kGfncNoUse

}  // namespace zqektgen::seq
