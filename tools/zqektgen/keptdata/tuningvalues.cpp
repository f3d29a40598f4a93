#include "keptdata/tuningvalues.h"

#include <cstdlib>

namespace zqtool {

const char* tuningStatusText(int status) {
    switch (status) {
        case IEDAL_TPFX_DONE: return "converted";
        case IEDAL_TPFX_NO_INSTANCE_NO: return "no such instance number";
        case IEDAL_TPFX_BAD_ITEM: return "no such item, or a bad index";
        case IEDAL_TPFX_BAD_VALUE: return "value not valid for the item's type";
        case IEDAL_TPFX_NO_VALUE: return "no value, or an unknown mode";
        case IEDAL_TPFX_NO_INSTANCE: return "no such instance";
        case IEDAL_TPFX_NOT_TUNABLE: return "converted, but the item is not tunable";
        default: return "unknown status";
    }
}

TuningPairs::~TuningPairs() {
    for (ENG_FREEF& e : entries) {
        std::free(e.name);
        std::free(e.value);
    }
}

bool divideTuningPairs(std::string list, TuningPairs& pairs) {
    int count = 0;
    if (ENGFreeDivCount(list.data(), &count) != 0 || count < 0) return false;
    pairs.entries.assign(static_cast<std::size_t>(count) + 1, ENG_FREEF{nullptr, nullptr});
    return ENGFreeDiv(list.data(), pairs.entries.data()) == 0;
}

}  // namespace zqtool
