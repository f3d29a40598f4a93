// The pieces of a general-function target text.
#include "seq/gfnc_check.h"

#include <zqektgen/inst.h>

#include <algorithm>
#include <vector>

namespace zqektgen::seq {

namespace {

constexpr int kMaxPieces = 4;

// A value follows the first '=' when at least one character does; "A=" is
// an item of its own and fails later as an unknown item.
bool splitValue(const std::string& item, size_t* equals) {
    *equals = item.find('=');
    return *equals != std::string::npos && *equals + 1 < item.size();
}

}  // namespace

int CpGfncParseTarget(const char* text, GfncTargetSplit* split) {
    *split = GfncTargetSplit{};
    std::string work(text);
    std::vector<char> piece(work.size() + 1);   // no piece is longer than the text
    std::string* slots[kMaxPieces] = {&split->target, &split->item, &split->third, &split->fourth};

    int cut = 0;
    for (char* rest = IEdalInstGetListCut(&work[0], '.', piece.data()); rest != nullptr;
         rest = IEdalInstGetListCut(rest, '.', piece.data())) {
        if (cut == kMaxPieces) return kGfncMalformed;
        *slots[cut++] = piece.data();
    }
    split->hasItem = cut >= 2;
    split->pieceCount = static_cast<int>(std::count(work.begin(), work.end(), '.')) + 1;

    size_t equals = 0;
    if (split->hasItem && splitValue(split->item, &equals)) {
        if (split->pieceCount >= 3) return kGfncMalformed;
        split->third = split->item.substr(equals + 1);
        split->item.erase(equals);
        ++split->pieceCount;
        split->form = kFormItemValue;
        return kGfncOk;
    }
    split->form = split->pieceCount == 1 ? kFormTag : split->pieceCount == 2 ? kFormTagItem : kFormMore;
    return kGfncOk;
}

}  // namespace zqektgen::seq
