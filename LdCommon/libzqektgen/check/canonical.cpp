// Canonical form of a label: the prefix, then its number zero-padded to the
// width of its kind.
#include "common/decimal.h"
#include "check/labels.h"

#include <zqektgen/check.h>

#include <cstdio>
#include <cstring>

namespace zqektgen {

namespace {

// The prefix is held in a working buffer of this size; a longer one is not
// a label.
constexpr size_t kPrefixBufferSize = 264;
constexpr size_t kGsElemDigits = 3;

// Compares the whole prefix, not its beginning: "%GSA" does not count as "%GS".
bool isPrefix(const char* prefix, const char* name) { return std::strcmp(prefix, name) == 0; }

int writeCanonical(const char* prefix, const char* digits, const char* end, char* canonical) {
    const size_t count = static_cast<size_t>(end - digits);
    int value = 0;
    // Beyond three digits a %GS label carries a sub-number: "%GS01205" splits into element 12 and
    // sub-number 5. With three digits or fewer it goes on to the plain path below.
    if (isPrefix(prefix, "%GS") && count > kGsElemDigits) {
        int elem = 0, sub = 0;
        digitsValue(digits, digits + kGsElemDigits, &elem);
        if (!digitsValue(digits + kGsElemDigits, end, &sub)) return -1;
        std::sprintf(canonical, label::kFmtCanon3Sub, prefix, elem, sub);
        return 0;
    }
    // A number that digitsValue refuses makes the label invalid, and canonical is left untouched.
    if (!digitsValue(digits, end, &value)) return -1;
    const char* fmt = label::kFmtCanon4;
    if (isPrefix(prefix, "%Z") || isPrefix(prefix, "%Y") || isPrefix(prefix, "%WB"))
        fmt = label::kFmtCanon6;
    else if (isPrefix(prefix, "%GS"))
        fmt = label::kFmtCanon3;
    std::sprintf(canonical, fmt, prefix, value);
    return 0;
}

}  // namespace

}  // namespace zqektgen

using namespace zqektgen;

extern "C" ZQ_API int IEdalGetValidElemNoStr(const char* label, char* canonical) {
    if (!label || !canonical || label[0] != '%' || label[1] == '%') return -1;
    const char* p = label + 1;
    while (isAsciiLetter(*p)) ++p;
    const size_t prefixLength = static_cast<size_t>(p - label);
    if (prefixLength >= kPrefixBufferSize) return -1;
    char prefix[kPrefixBufferSize];
    std::memcpy(prefix, label, prefixLength);
    prefix[prefixLength] = '\0';

    const char* end = p + std::strlen(p);
    if (!allDigits(p, end)) return -1;
    if (p == end) {
        if (!isPrefix(prefix, "%RE")) return -1;
        std::sprintf(canonical, label::kFmtCanon4, prefix, 0);
        return 0;
    }
    return writeCanonical(prefix, p, end, canonical);
}
