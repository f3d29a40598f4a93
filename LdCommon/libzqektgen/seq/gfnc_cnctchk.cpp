// The general-function connection check, and the label-or-tag conversion
// of the sequence-language tools.
#include "ref/gfnccontext.h"
#include "seq/gfnc_check.h"
#include "common/guard.h"
#include "seq/names.h"

#include "check/labels.h"
#include "sibling/zqeeda_ref.h"

#include <zqektgen/check.h>
#include <zqektgen/seq.h>

namespace zqektgen::seq {

namespace {

// CpLabelToElementNo's results.
constexpr int kTagNotFound = 1;
constexpr int kBadLabel = 9;

// The longest label CpLabelToElementNo converts; the caller's buffer holds
// it and its NUL.
constexpr size_t kLabelBufferSize = 64;

int checkTarget(int useCheck, const char* target, int* typeOut) {
    GfncCheck check;
    check.useCheck = useCheck;
    check.refFcs = gfncContext().refFcs;
    if (int rc = CpGfncParseTarget(target, &check.split)) return rc;
    if (int rc = CpGfncResolveTarget(&check)) return rc;
    if (int rc = CpGfncResolveItem(&check)) return rc;
    int type = 0;
    if (int rc = CpGfncItemType(check, &type)) return rc;
    if (int rc = CpGfncUseCheck(check)) return rc;
    *typeOut = type;
    return kGfncOk;
}

int labelOfLabel(const char* name, char* label, int* instNo, int* zero) {
    char work[kLabelBufferSize];
    if (!copyWhole(name, work, sizeof work)) return kBadLabel;
    char prefix[8] = "";
    unsigned short number = 0;
    int elemNo = 0, subNo = 0;
    if (IEdalInstGetByElemNo(work, prefix, &number, &elemNo, &subNo) != 0) return kBadLabel;
    std::memcpy(label, work, std::strlen(work) + 1);
    *instNo = number;
    *zero = 0;
    return 0;
}

int labelOfTag(const char* name, char* label, int* instNo, int* zero) {
    CZQEEdaRefFCS* refFcs = gfncContext().refFcs;
    _TAGDEFINFO info{};
    if (refFcs == nullptr || EidSearchDefInfo(refFcs, name, &info) != 0) return kTagNotFound;
    // Any int block number gives at most 14 characters.
    if (label::composeNumberLabel(label::kFmtBlock, info.blockNo, label, kLabelBufferSize) != 0)
        return kTagNotFound;
    *instNo = info.instNo;
    *zero = 0;
    return 0;
}

}  // namespace
}  // namespace zqektgen::seq

using namespace zqektgen::seq;

extern "C" ZQ_API int CpGfncCnctChk(int useCheck, const char* target, int* typeOut) {
    if (target == nullptr || typeOut == nullptr) return kGfncMalformed;
    // Allocation is the only thing that can fail on the way: a target too
    // big to copy is one that cannot be checked.
    return zqektgen::guarded(kGfncMalformed,
                             [&] { return checkTarget(useCheck, target, typeOut); });
}

extern "C" ZQ_API int CpLabelToElementNo(const char* name, char* label, int* instNo, int* zero) {
    if (name == nullptr || label == nullptr || instNo == nullptr || zero == nullptr)
        return kBadLabel;
    return zqektgen::label::isLabelText(name) ? labelOfLabel(name, label, instNo, zero)
                                              : labelOfTag(name, label, instNo, zero);
}
