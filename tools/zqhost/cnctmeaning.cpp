/*
 * Maps a result code to a fixed English phrase for messages, with a fallback for codes outside the
 * list.
 */
#include "cnctmeaning.h"

namespace zqtool {

// The texts are string literals: they stay valid for the whole run and must not be freed.
const char* cnctResultMeaning(int result) {
    switch (result) {
    case 0: return "success";
    case 1: return "the own item is not an item of the own instance, or the two ends cannot form a connection of this type";
    case 2: return "the target cannot be resolved, or its address cannot be built";
    case 3: return "the target item is not found or not usable, or its subscripts are invalid";
    case 4: return "the two ends are incompatible, or the element belongs to another station";
    case 5: return "the direction is invalid, or a both-direction terminal needs one";
    // runOne also sets this code itself, when resolveOwn does not find the own instance.
    case 6: return "the own instance number names no instance of the station";
    case 7: return "the request kind is invalid";
    case 8: return "unknown connection type";
    case 9: return "the target text is missing or malformed";
    case 10: return "the condition or action is invalid";
    case -1: return "the registration failed, or the station constants cannot be read";
    // Keeps the result non-null for each int, so callers can print it unchecked.
    default: return "unknown result";
    }
}

}  // namespace zqtool
