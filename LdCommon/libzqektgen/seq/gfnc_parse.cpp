// The pieces of a general-function target text.
#include "seq/gfnc_check.h"

#include "cnct/resolve.h"

namespace zqektgen::seq {

int CpGfncParseTarget(const char* text, cnct::TargetSplit* split) {
    return cnct::splitTarget(text, cnct::kGfncPolicy.valueScope, split) == cnct::SplitOutcome::kOk
               ? kGfncOk
               : kGfncMalformed;
}

}  // namespace zqektgen::seq
