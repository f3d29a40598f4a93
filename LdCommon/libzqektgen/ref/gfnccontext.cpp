// The one general-function context of the process.
#include "ref/gfnccontext.h"

namespace zqektgen {

GfncContext& gfncContext() {
    static GfncContext context;
    return context;
}

}  // namespace zqektgen
