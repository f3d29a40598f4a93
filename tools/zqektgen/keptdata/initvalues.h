// The initial values of an instance's data items as the library gives them:
// one entry per array element, the plain ones and, when asked, those derived
// from the scale ranges.
#pragma once
#include <zqektgen/inst.h>

#include <vector>

namespace zqtool {

struct InitEntry {
    IEdalItemInit entry;
    bool scale;  // derived from the scale ranges
};

// The entries of the instance of the open station; false when the library
// refuses the instance.
bool collectInitValues(unsigned short number, const char* instance, bool scales,
                       std::vector<InitEntry>& out);

}  // namespace zqtool
