// Address class 1: the %Z/%Y entry of a process I/O point, from the point's
// position groups and its element record (or its acm value alone).
#include "cnct/address_build.h"
#include "cnct/pioitems.h"

#include "check/labels.h"
#include "sibling/zqeeda_ref.h"
#include "zqektgen/inst.h"
#include "zqektgen/ref.h"

#include <cstring>

namespace {

using namespace zqektgen::cnct::addr;
namespace lbl = zqektgen::label;

using PointItem = zqektgen::cnct::PioItem;

// A point whose element record decides (P1 up to 16).
bool recordPoint(CZQEEdaRefFCS* fcs, char* label, const char* item, PointItem* out) {
    _ZQEElemTbl elem{};
    if (IEdalGetPioInf(fcs, label, &elem) != 0) return false;
    return zqektgen::cnct::pointByRecord(zqektgen::cnct::kAddressPoints, elem.pioKind, elem.acm,
                                         item, out);
}

// A point beyond the record range: its acm alone decides (P1 above 16).
bool acmOnlyPoint(CZQEEdaRefFCS* fcs, char* label, PointItem* out) {
    unsigned int acm = 0;
    if (IEdalGetPioInfACM(fcs, label, &acm) != 0) return false;
    return zqektgen::cnct::pointByAcm(zqektgen::cnct::kAddressPoints, acm, out);
}

}  // namespace

namespace zqektgen::cnct::addr {

int putPioEntry(const IEdalCnctReqS& req, uint8_t* e) {
    if (!zqektgen::group::isProcessIo(req.tgtInstNo)) return kResultTargetUnresolved;
    const unsigned short instNo = static_cast<unsigned short>(req.tgtInstNo);
    const lbl::PioGroups g = lbl::splitPioGroups(req.tgtNo);
    char label[lbl::kComposedSize];
    if (lbl::composePioLabel(instNo, g, lbl::kCnctGroupLimits, label, sizeof label) != 0)
        return kResultTargetUnresolved;

    PointItem point{};
    const bool found = g.p1 <= lbl::kPioRecordMaxP1
                           ? recordPoint(req.refFcs, label, req.tgtItemName, &point)
                           : acmOnlyPoint(req.refFcs, label, &point);
    if (!found) return kResultTargetUnresolved;

    putPio(e,
           PioEntry{
               static_cast<uint8_t>(instNo == zqektgen::group::kInput ? kEntryInput : kEntryOutput),
               static_cast<uint8_t>(g.p1), static_cast<uint8_t>(g.p2), static_cast<uint8_t>(g.p3),
               static_cast<uint8_t>(g.p4), point.itemAddr, point.dataType, point.size});
    return 0;
}

}  // namespace zqektgen::cnct::addr

int IEdalCnctGetPioAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    if (req == nullptr || ans == nullptr) return zqektgen::cnct::kResultTargetUnresolved;
    const int result = putPioEntry(*req, ans->addr);
    if (result != 0) return result;
    ans->addrLen = kLenOneEntry;
    return 0;
}
