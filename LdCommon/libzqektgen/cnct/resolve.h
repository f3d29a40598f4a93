// Target resolution written once, for the connection analysis and the
// general-function check: the target's first piece to an instance (a label
// by conversion, a tag through its definition record) and the subscripts of
// its item. Where the two differ the policy says so, side by side.
#pragma once
#include "cnct/split.h"
#include "common/instgroups.h"

#include <string>

class CZQEEdaRefFCS;

namespace zqektgen::cnct {

struct ResolvePolicy {
    // Where an '=' value may stand in the target text.
    ValueScope valueScope;
    // A definition record whose word at offset 280 is set is refused.
    bool refuseWord280;
    // The groups whose tags carry the record's element number (else the
    // block number).
    group::Treatment elementNumbered;
    // %WB's number is converted from the record's word-and-bit value.
    bool convertWordBit;
    // The groups that take "PV" when the target names no item.
    group::Treatment defaultsToPv;
    // The item's per-use entries are tested (the check's use argument).
    bool perUseTest;
};

inline constexpr ResolvePolicy kAnalysisPolicy{
    ValueScope::kAfterTag, true, group::kElementNumbered, true, group::kDefaultsToPv, false};
inline constexpr ResolvePolicy kGfncPolicy{
    ValueScope::kItemPiece, false, group::kGfncDefaultsToPv, false, group::kGfncDefaultsToPv, true};

// The instance a target's first piece names.
struct ResolvedElement {
    int instNo = 0;        // 16 significant bits
    std::string instName;  // the tag's instance, or the label's prefix
    int number = 0;        // element or block number
    int subNo = 0;         // a %GS label's sub-number, else 0
};

// False when the label does not convert, or the tag has no usable
// definition (no reference tables, not defined, instance number 0, and
// under the policy a set word 280 or a %WB value that does not convert).
bool resolveTargetElement(CZQEEdaRefFCS* ref, const char* tag, const ResolvePolicy& policy,
                          ResolvedElement* out);

// [i] or [i,j] on *item: each a decimal number from 1 up, cut off the item
// and checked against the item's dimensions in instance. True with the
// subscripts (0: none) when there are none or they are valid.
bool takeItemSubscripts(const char* instance, std::string* item, int* idx1, int* idx2);

// The group takes "PV" under the policy when the target names no item.
inline bool takesDefaultItem(int instNo, const ResolvePolicy& policy) {
    return group::treats(instNo, policy.defaultsToPv);
}

}  // namespace zqektgen::cnct
