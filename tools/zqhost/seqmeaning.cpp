/*
 * Turns the numeric results of two sequence-language checks into fixed phrases, with one switch
 * for each check because the numbers overlap: 1 is a malformed target in the first and a missing
 * instance in the second.
 */
#include "seqmeaning.h"

namespace zqtool {

const char* gfncResultMeaning(int result) {
    switch (result) {
    case 0:
        return "valid";
    case 1:
        return "malformed target";
    case 2:
        return "tag or label not resolved, or no data type for the element";
    case 3:
        return "item missing, not found or with bad subscripts";
    case 4:
        return "per-use entry absent";
    default:
        return "unknown result";
    }
}

const char* voxalTypeResultMeaning(int result) {
    switch (result) {
    case 0:
        return "found";
    case 1:
        return "instance not found";
    case 2:
        return "item not found, prefix not allowed, or a check method not found";
    default:
        return "unknown result";
    }
}

}  // namespace zqtool
