/*
 * Maps a tuning-entry status to a fixed phrase through one switch, whose default keeps the result
 * from being null.
 */
#include "tuningmeaning.h"

#include <zqektgen/tuning.h>

namespace zqtool {

const char* tuningStatusMeaning(int status) {
    switch (status) {
    case IEDAL_TPFX_DONE:
        return "converted";
    case IEDAL_TPFX_NO_INSTANCE_NO:
        return "no such instance number";
    case IEDAL_TPFX_BAD_ITEM:
        return "no such item, or a bad index";
    case IEDAL_TPFX_BAD_VALUE:
        return "value not valid for the item's type";
    case IEDAL_TPFX_NO_VALUE:
        return "no value, or an unknown mode";
    case IEDAL_TPFX_NO_INSTANCE:
        return "no such instance";
    // Unlike the other refusals, this one comes with a converted value.
    case IEDAL_TPFX_NOT_TUNABLE:
        return "converted, but the item is not tunable";
    default:
        return "unknown status";
    }
}

}  // namespace zqtool
