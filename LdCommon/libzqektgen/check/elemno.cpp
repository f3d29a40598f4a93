// Label conversion: a label into its prefix, instance number, element
// number and sub-number.
#include "check/elemno.h"

#include "common/decimal.h"
#include "check/labels.h"

#include <zqektgen/check.h>
#include <zqektgen/inst.h>

#include <cstring>

namespace zqektgen {

namespace {

constexpr size_t kGsShortLength = 6;  // %GS + three digits: no sub-number
constexpr size_t kGsMaxLength = 34;
constexpr size_t kWwMaxLength = 7;
constexpr size_t kWbLength = 9;

bool isPioLetter(char c) { return c == 'Z' || c == 'Y'; }

// Element number of a prefix without a reader of its own: every character
// after the prefix is a digit and the value is not 0.
int genericElemNo(const char* digits, const char* end, int* elemNo) {
    int value = 0;
    if (!allDigits(digits, end) || !digitsValue(digits, end, &value)) return -1;
    *elemNo = value;
    return value != 0 ? 0 : -1;
}

int instanceNumberOf(const char* prefix, unsigned short* instNo) {
    if (prefix[1] == 'Z') {
        *instNo = zqektgen::group::kInput;
        return 0;
    }
    if (prefix[1] == 'Y') {
        *instNo = zqektgen::group::kOutput;
        return 0;
    }
    char name[4];
    std::memcpy(name, prefix, sizeof name);
    unsigned short number = 0;
    if (IEdalInstGetInstNo(name, &number) != 0) return -1;
    *instNo = number;
    return 0;
}

}  // namespace

int IEdalGetGSElemNo(const char* label, int* elemNo, int* subNo) {
    const size_t len = std::strlen(label);
    const char* end = label + len;
    int value = 0;
    if (len <= kGsShortLength) {
        if (subNo) *subNo = 0;
        if (!leadingDecimal(label + 3, end, &value)) return -1;
        *elemNo = value;
        return value != 0 ? 0 : -1;
    }
    int sub = 0;
    if (!leadingDecimal(label + kGsShortLength, end, &sub)) return -1;
    if (subNo) *subNo = sub;
    if (len > kGsMaxLength) return -1;
    leadingDecimal(label + 3, label + kGsShortLength, &value);  // three bytes always fit
    *elemNo = value;
    return value != 0 ? 0 : -1;
}

// Seven characters leave at most four digits, so the value cannot overflow. Zero is stored in
// *elemNo but reported as -1.
int IEdalGetWWElemNo(const char* label, int* elemNo) {
    const size_t len = std::strlen(label);
    if (len > kWwMaxLength || !allDigits(label + 3, label + len)) return -1;
    int value = 0;
    digitsValue(label + 3, label + len, &value);
    *elemNo = value;
    return value > 0 ? 0 : -1;
}

// The six digits are a four-digit word and a two-digit bit, both counted from 1. "%WB001203" is
// word 12, bit 3, giving 12 * 16 + 3 - 16 = 179; word 1 bit 16 gives 16 and word 2 bit 1 gives 17,
// so the numbers run on without gaps.
int IEdalGetWBElemNo(const char* label, int* elemNo) {
    if (std::strlen(label) != kWbLength || !allDigits(label + 3, label + kWbLength)) return -1;
    int bit = 0, wordAndBit = 0;
    digitsValue(label + 7, label + 9, &bit);
    digitsValue(label + 3, label + 9, &wordAndBit);
    if (bit < 1 || bit > 16) return -1;
    const int word = wordAndBit / 100;
    if (word < 1) return -1;
    *elemNo = word * 16 + bit - 16;
    return 0;
}

}  // namespace zqektgen

using namespace zqektgen;

extern "C" ZQ_API int IEdalInstGetByElemNo(const char* label, char* prefix, unsigned short* instNo,
                                           int* elemNo, int* subNo) {
    if (!label || !prefix || !instNo || !elemNo) return -1;
    const size_t len = std::strlen(label);
    size_t prefixLength = len < 3 ? len : 3;
    if (len >= 2 && isPioLetter(label[1])) {
        if (len != label::kPioLabelLength) return -1;
        prefixLength = 2;
    }
    std::memcpy(prefix, label, prefixLength);
    prefix[prefixLength] = '\0';
    // A label too short for a three-character prefix still leaves what it
    // has of one in prefix.
    if (len < 3) return -1;

    if (instanceNumberOf(prefix, instNo) != 0) return -1;

    if (std::strcmp(prefix, "%GS") == 0) return IEdalGetGSElemNo(label, elemNo, subNo);
    if (std::strcmp(prefix, "%WW") == 0) return IEdalGetWWElemNo(label, elemNo);
    if (std::strcmp(prefix, "%WB") == 0) return IEdalGetWBElemNo(label, elemNo);
    if (std::strcmp(prefix, "%RE") == 0) {
        if (len != 3) return -1;
        *elemNo = 0;
        return 0;
    }
    return genericElemNo(label + prefixLength, label + len, elemNo);
}
