// Process-I/O points: element records and acm values from the element table,
// and the 8-byte connection description of a "<label>.<item>" text.
#include "ref/gfnccontext.h"

#include "cnct/pioitems.h"

#include "check/labels.h"
#include "common/decimal.h"
#include "common/guard.h"
#include "frame/log.h"
#include "sibling/zqeeda_ref.h"
#include "zqektgen/ref.h"

#include <climits>
#include <cstring>

namespace {

// The reporter's name as the error service sees it.
constexpr const char* kSourceName = "pioinf";

// ---- element lookup ----------------------------------------------------

int searchElement(CZQEEdaRefFCS* fcs, const char* name, _ZQEElemTbl* elem) {
    unsigned int result = fcs->ElemTblOpen(0, 0);
    if (result != 0) {
        zqektgen::setError(zqektgen::kLibraryMessageId, kSourceName, __LINE__, result,
                           "CZQEEdaRefFCS::ElemTblOpen");
        return -1;
    }
    result = fcs->ElemTblSearch(name, elem);
    if (result != 0) {
        zqektgen::setError(zqektgen::kLibraryMessageId, kSourceName, __LINE__, result,
                           "CZQEEdaRefFCS::ElemTblSearch");
        return -1;
    }
    return 0;
}

// ---- the point ------------------------------------------------------------

using PointItem = zqektgen::cnct::PioItem;

// A point of P1 up to 16: decided by its element record.
bool recordPointItem(CZQEEdaRefFCS* fcs, char* label, const char* item, PointItem* out) {
    _ZQEElemTbl elem{};
    if (IEdalGetPioInf(fcs, label, &elem) != 0) return false;
    return zqektgen::cnct::pointByRecord(zqektgen::cnct::kPioInfPoints, elem.pioKind, elem.acm,
                                         item, out);
}

// A point of P1 above 16: only 64-bit values, decided by acm alone.
bool acmOnlyPointItem(CZQEEdaRefFCS* fcs, char* label, PointItem* out) {
    unsigned int acm = 0;
    if (IEdalGetPioInfACM(fcs, label, &acm) != 0) return false;
    return zqektgen::cnct::pointByAcm(zqektgen::cnct::kPioInfPoints, acm, out);
}

// ---- the label part ------------------------------------------------------

// Longest label or item the description accepts.
constexpr size_t kMaxPieceLength = 63;

// The number after the two-character prefix (its leading digits; none gives
// 0). False when the digits exceed an int, which no point's number does.
bool labelNumber(const char* label, size_t length, int* number) {
    *number = 0;
    if (length < 3) return true;
    const zqektgen::DigitRun run = zqektgen::leadingDigits(label + 2);
    if (run.value > INT_MAX) return false;
    *number = static_cast<int>(run.value);
    return true;
}

int describePoint(char* labelItem, IEdalPioCnctS* desc) {
    namespace lbl = zqektgen::label;

    char* dot = std::strchr(labelItem, '.');
    if (dot == nullptr) return 3;
    *dot = '\0';
    const char* label = labelItem;
    const char* item = dot + 1;
    const size_t labelLength = static_cast<size_t>(dot - labelItem);
    if (labelLength > kMaxPieceLength || strnlen(item, kMaxPieceLength + 1) > kMaxPieceLength) {
        return -1;
    }

    const bool input = labelLength >= 2 && label[1] == 'Z';
    int number = 0;
    if (!labelNumber(label, labelLength, &number)) return -1;

    const lbl::PioGroups groups = lbl::splitPioGroups(number);
    char canonical[lbl::kComposedSize];
    if (lbl::composePioLabel(input ? zqektgen::group::kInput : zqektgen::group::kOutput, groups,
                             lbl::pioQueryGroupLimits(groups), canonical, sizeof canonical) != 0) {
        return -1;
    }

    CZQEEdaRefFCS* fcs = zqektgen::gfncContext().refFcs;
    PointItem point{};
    const bool found = groups.p1 <= lbl::kPioRecordMaxP1
                           ? recordPointItem(fcs, canonical, item, &point)
                           : acmOnlyPointItem(fcs, canonical, &point);
    if (!found) return -1;

    *desc = {static_cast<uint8_t>(input ? 1 : 2),
             static_cast<uint8_t>(groups.p1),
             static_cast<uint8_t>(groups.p2),
             static_cast<uint8_t>(groups.p3),
             static_cast<uint8_t>(groups.p4),
             point.itemAddr,
             point.dataType,
             point.size};
    return 0;
}

}  // namespace

extern "C" ZQ_API int IEdalGetPioInf(CZQEEdaRefFCS* fcs, char* name, _ZQEElemTbl* elem) {
    return zqektgen::guarded(-1, [&] {
        if (fcs == nullptr || name == nullptr || elem == nullptr) return -1;
        return searchElement(fcs, name, elem);
    });
}

extern "C" ZQ_API int IEdalGetPioInfACM(CZQEEdaRefFCS* fcs, char* name, unsigned int* acm) {
    return zqektgen::guarded(-1, [&] {
        if (fcs == nullptr || name == nullptr || acm == nullptr) return -1;
        _ZQEElemTbl elem{};
        if (searchElement(fcs, name, &elem) != 0) return -1;
        *acm = static_cast<unsigned int>(elem.acm);
        return 0;
    });
}

extern "C" ZQ_API int IEdalInstGetPioCnct(char*, char*, char*, char* labelItem, void* out,
                                          int* outLen) {
    return zqektgen::guarded(-1, [&] {
        if (labelItem == nullptr || out == nullptr || outLen == nullptr) return -1;
        IEdalPioCnctS desc{};
        const int result = describePoint(labelItem, &desc);
        if (result != 0) return result;
        std::memcpy(out, &desc, sizeof desc);
        *outLen = static_cast<int>(sizeof desc);
        return 0;
    });
}
