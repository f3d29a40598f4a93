/*
 * Gives the library's own wording for a connection result code.
 */
#include "cnctmeaning.h"

#include <zqektgen/cnct.h>

namespace zqtool {

const char* cnctResultMeaning(int result) { return ZqCnctMeaning(ZQ_CNCT_RESULT, result); }

}  // namespace zqtool
