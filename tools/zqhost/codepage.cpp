/*
 * Hands the fixed project code page to the platform layer and returns its answer unchanged.
 */
#include "codepage.h"

#include <zqplatform/mbcs.h>

namespace zqtool {

int useProjectCodePage() { return ZQSetActiveCodePage(kProjectCodePage); }

}  // namespace zqtool
