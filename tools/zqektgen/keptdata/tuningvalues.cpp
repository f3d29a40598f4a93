#include "keptdata/tuningvalues.h"

#include "tuningmeaning.h"

#include <cstdlib>

namespace zqtool {

// The meanings are libzqhost's, so that the package reads the same words.
const char* tuningStatusText(int status) { return tuningStatusMeaning(status); }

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
