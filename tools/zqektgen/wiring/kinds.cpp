// The words for a connection kind beside its number in drawings and pages.
#include "wiring.h"

#include <zqektgen/cnct.h>

namespace zqtool::wiring {

std::string kindName(int kind) {
    // A drawing's kind 0 is one that no connect run named, not one the
    // analysis left undecided.
    return kind == 0 ? "kind not known" : ZqCnctMeaning(ZQ_CNCT_KIND, kind);
}

}  // namespace zqtool::wiring
