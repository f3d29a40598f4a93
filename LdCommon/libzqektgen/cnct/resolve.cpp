/*
 * Turns the first piece of a target into an instance and a number, and takes the array subscripts
 * off its item. A label is converted from its text alone, while a tag needs its definition record,
 * from which the policy picks the number. The subscript check needs an instance name, so a caller
 * resolves the element first.
 */
#include "cnct/resolve.h"

#include "check/labels.h"
#include "common/decimal.h"
#include "sibling/zqeeda_ref.h"

#include "zqektgen/check.h"
#include "zqektgen/inst.h"

#include <cstring>

namespace zqektgen::cnct {

namespace {

// Room for a label prefix: three characters and a NUL.
constexpr size_t kPrefixSize = 4;

bool convertLabel(const char* text, ResolvedElement* out) {
    char prefix[kPrefixSize] = {};
    unsigned short instNo = 0;
    int elemNo = 0, subNo = 0;
    if (IEdalInstGetByElemNo(const_cast<char*>(text), prefix, &instNo, &elemNo, &subNo) != 0)
        return false;
    out->instNo = instNo;
    out->instName = prefix;
    out->number = elemNo;
    out->subNo = subNo;
    return true;
}

// The element number of a %WB definition: its stored word-and-bit value
// written as a label and converted.
bool wordBitElement(int32_t stored, int* elemNo) {
    char text[label::kComposedSize];
    ResolvedElement n;
    if (label::composeNumberLabel(label::kFmtStoredWordBit, stored, text, sizeof text) != 0 ||
        !convertLabel(text, &n))
        return false;
    *elemNo = n.number;
    return true;
}

bool resolveTag(CZQEEdaRefFCS* ref, const char* tag, const ResolvePolicy& policy,
                ResolvedElement* out) {
    // A null ref fails only here: labels never reach this lookup and resolve without the reference
    // tables.
    _TAGDEFINFO info{};
    if (ref == nullptr || EidSearchDefInfo(ref, tag, &info) != 0) return false;
    if (info.instNo == 0 || (policy.refuseWord280 && info.word280 != 0)) return false;
    const int instNo = info.instNo;
    int number = info.blockNo;
    // The block number stands unless the policy replaces it. The element-numbered groups are
    // tested first, so the word-and-bit conversion applies only to a %WB instance outside them.
    if (group::treats(instNo, policy.elementNumbered))
        number = info.elemNo;
    else if (policy.convertWordBit && instNo == group::kWordBit &&
             !wordBitElement(info.elemNo, &number))
        return false;
    out->instNo = instNo;
    // The length is bounded by the field, so a name that fills it without a NUL is not read past
    // its end.
    out->instName.assign(info.instName, strnlen(info.instName, sizeof info.instName));
    out->number = number;
    out->subNo = 0;
    return true;
}

// One subscript: a decimal number from 1 up to the largest int, the digits
// ending at the first non-digit.
bool subscriptValue(const char* begin, const char* end, int* value) {
    int v = 0;
    if (!leadingDecimal(begin, end, &v) || v < 1) return false;
    *value = v;
    return true;
}

}  // namespace

bool resolveTargetElement(CZQEEdaRefFCS* ref, const char* tag, const ResolvePolicy& policy,
                          ResolvedElement* out) {
    return label::isLabelText(tag) ? convertLabel(tag, out) : resolveTag(ref, tag, policy, out);
}

bool takeItemSubscripts(const char* instance, std::string* item, int* idx1, int* idx2) {
    *idx1 = *idx2 = 0;
    const size_t open = item->find('['), close = item->find(']');
    if (open == std::string::npos && close == std::string::npos) return true;
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    const char* first = item->c_str() + open + 1;
    const char* last = item->c_str() + close;
    const char* comma =
        static_cast<const char*>(std::memchr(first, ',', static_cast<size_t>(last - first)));
    if (comma ? !subscriptValue(first, comma, idx1) || !subscriptValue(comma + 1, last, idx2)
              : !subscriptValue(first, last, idx1))
        return false;
    // Everything from the '[' on goes, including text after the ']'. With "AB[2,3]" the item
    // becomes "AB" and the subscripts 2 and 3. The cut precedes the lookup, which takes the bare
    // name, so it remains even when the range check fails.
    item->erase(open);
    int dim1 = 0, dim2 = 0;  // both stay 0 for a scalar item or no item
    IEdalInstGetDItemArrayInf(const_cast<char*>(instance), const_cast<char*>(item->c_str()), &dim1,
                              &dim2);
    // A subscript that was given is at least 1, so it fails against a dimension of 0; an absent
    // second one is 0 and passes.
    return *idx1 <= dim1 && *idx2 <= dim2;
}

}  // namespace zqektgen::cnct
