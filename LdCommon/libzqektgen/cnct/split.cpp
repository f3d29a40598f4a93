// The target split.
#include "cnct/split.h"

#include "cnct/request.h"
#include "zqektgen/inst.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zqektgen::cnct {

namespace {

constexpr int kMaxPieces = 4;

int countedPieces(const char* text) {
    return static_cast<int>(std::count(text, text + std::strlen(text), '.')) + 1;
}

}  // namespace

SplitOutcome splitTarget(const char* text, ValueScope scope, TargetSplit* out) {
    *out = TargetSplit{};
    // The list is only read; no piece is longer than the whole text.
    char* list = const_cast<char*>(text);
    std::vector<char> piece(std::strlen(text) + 1);
    const char* afterFirstDot = nullptr;
    int cut = 0;
    for (char* p = IEdalInstGetListCut(list, '.', piece.data()); p;
         p = IEdalInstGetListCut(p, '.', piece.data())) {
        const char* value = piece.data();
        if (++cut > kMaxPieces) return SplitOutcome::kTooManyPieces;
        switch (cut) {
        case 1:
            out->hasTag = true;
            out->tag = value;
            afterFirstDot = p;
            out->rest = p;
            break;
        case 2:
            out->hasItem = true;
            out->item = value;
            break;
        case 3:
            out->hasSub = true;
            out->sub = value;
            break;
        default:  // the fourth
            out->rest = value;
            break;
        }
    }
    out->pieces = countedPieces(text);

    // A value is an '=' with at least one character after it; only
    // TAG.ITEM=VALUE may carry one.
    if (out->hasItem) {
        const char* from = scope == ValueScope::kAfterTag ? afterFirstDot : out->item.c_str();
        const char* eq = std::strchr(from, '=');
        if (eq && eq[1] != '\0') {
            if (out->pieces >= 3) return SplitOutcome::kValueTooDeep;
            // With two pieces the item is all of the text after the first '.'.
            std::string value(eq + 1);
            out->item.resize(static_cast<size_t>(eq - from));
            out->sub = std::move(value);
            out->hasSub = true;
            out->pieces += 1;
            out->form = kFormTagItemValue;
            return SplitOutcome::kOk;
        }
    }
    out->form = out->pieces == 1 ? kFormTag : out->pieces == 2 ? kFormTagItem : kFormThreeFour;
    return SplitOutcome::kOk;
}

}  // namespace zqektgen::cnct
