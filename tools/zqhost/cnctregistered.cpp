#include "cnctregistered.h"

namespace zqtool {

bool cnctRegistered(const std::string& type, const std::string& target, int result) {
    // A failed registration answers -1 and keeps nothing; a request without
    // target has no destination to register.
    return result == 0 && !target.empty() && type != "ARLNK";
}

}  // namespace zqtool
