// The pieces of a general-function target text.
#include "seq/gfnc_check.h"

namespace zqektgen::seq {

int CpGfncParseTarget(const char* text, cnct::TargetSplit* split) {
    return cnct::splitTarget(text, cnct::ValueScope::kItemPiece, split) == cnct::SplitOutcome::kOk
               ? kGfncOk
               : kGfncMalformed;
}

}  // namespace zqektgen::seq
