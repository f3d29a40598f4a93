// Rows of a station's reference store (elements and tag definitions) as the
// suites build them.
#pragma once
#include <zqeeda/refstore.h>
#include <zqeeda/zqeeda_ref.h>

#include <cstdint>
#include <string>

namespace zqtest {

inline _ZQEElemTbl element(const char* tag, const char* label, int pioKind = 0, int acm = 0) {
    _ZQEElemTbl e{};
    e.tagName = tag;
    e.label = label;
    e.pioKind = pioKind;
    e.acm = acm;
    return e;
}

inline zqeeda::TagDefinition tag(const std::string& name, const std::string& inst, uint16_t instNo,
                                 int32_t blockNo = 0, int32_t elemNo = 0, uint16_t word280 = 0) {
    zqeeda::TagDefinition t;
    t.tagName = name;
    t.instName = inst;
    t.instNo = instNo;
    t.blockNo = blockNo;
    t.elemNo = elemNo;
    t.word280 = word280;
    return t;
}

}  // namespace zqtest
