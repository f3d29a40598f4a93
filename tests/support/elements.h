// Rows of a station's element table as the suites build them.
#pragma once
#include <zqeeda/zqeeda_ref.h>

namespace zqtest {

inline _ZQEElemTbl element(const char* tag, const char* label, int pioKind = 0, int acm = 0) {
    _ZQEElemTbl e{};
    e.tagName = tag;
    e.label = label;
    e.pioKind = pioKind;
    e.acm = acm;
    return e;
}

}  // namespace zqtest
