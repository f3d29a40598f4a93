// Names and numbers for the VOXAL checker: a tag's instance number, an
// instance's number by name, an instance's name and block type by number.
#include "ref/gfnccontext.h"
#include "common/guard.h"
#include "seq/names.h"
#include "seq/voxal.h"

#include "common/records.h"
#include "frame/context.h"
#include "sibling/zqeeda_ref.h"

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>
#include <zqektgen/seq.h>

#include <cstring>

namespace zqektgen::seq {

// May return null; both lookups below test for it and answer kVoxalNoInstance.
CZQEKTEdaOtherInst* otherStations() { return stationContext().otherInst; }

namespace {

// Names of the sequence-language system's own instances, never user blocks.
constexpr const char* kReservedPrefixes[] = {"_SFC", "_UT"};

// Compares leading characters only, so "_SFC" and "_UT01" are both reserved while "SFC1" is not.
bool isReservedName(const char* name) {
    for (const char* prefix : kReservedPrefixes)
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

// The number is read out of the record the query points to, so a successful return code alone is
// not enough: the pointer must be set too.
int openStationNumber(const char* instName, int* instNo) {
    InstPointTbl* record = nullptr;
    if (IEdalInstInf(const_cast<char*>(instName), &record) != 0 || record == nullptr)
        return kVoxalNoInstance;
    *instNo = rec::instNumber(record);
    return kVoxalOk;
}

int otherStationNumber(const char* instName, const char* station, int* instNo) {
    CZQEKTEdaOtherInst* other = otherStations();
    _OdtInstData data{};
    if (other == nullptr || other->GetInstInf(instName, station, &data) != 0)
        return kVoxalNoInstance;
    *instNo = data.instNo;
    return kVoxalOk;
}

// The width test must precede the cast to 16 bits, or 0x10200 would be looked up as 0x0200. The
// caller's instName needs room for the whole field plus the NUL added here.
int otherStationName(int instNo, char* instName, char* blockType) {
    CZQEKTEdaOtherInst* other = otherStations();
    _OdtInstData data{};
    if (other == nullptr || !fitsInstanceNumber(instNo) ||
        other->GetInstInf(static_cast<unsigned short>(instNo), &data, blockType) != 0)
        return kVoxalNoInstance;
    // The name as the record holds it, as the open station's names come
    // back: up to 8 characters, blanks kept.
    const size_t length = strnlen(data.instName, sizeof data.instName);
    std::memcpy(instName, data.instName, length);
    instName[length] = '\0';
    return kVoxalOk;
}

}  // namespace
}  // namespace zqektgen::seq

using namespace zqektgen::seq;

// Both outputs are zeroed before the lookup, so a failed search leaves 0 in them. A definition
// found with instance number 0 is treated as not found.
extern "C" ZQ_API int CpVoxalTagChk(const char* tag, int* instNo, int* zero) {
    if (instNo == nullptr || zero == nullptr) return kVoxalNoInstance;
    *instNo = 0;
    *zero = 0;
    CZQEEdaRefFCS* refFcs = zqektgen::gfncContext().refFcs;
    _TAGDEFINFO info{};
    if (tag == nullptr || refFcs == nullptr || EidSearchDefInfo(refFcs, tag, &info) != 0 ||
        info.instNo == 0)
        return kVoxalNoInstance;
    *instNo = info.instNo;
    return kVoxalOk;
}

extern "C" ZQ_API int CpVoxalCnvType(const char* instName, const char* station, int* instNo,
                                     int* zero) {
    if (instNo == nullptr || zero == nullptr) return kVoxalNoInstance;
    *instNo = 0;
    *zero = 0;
    if (instName == nullptr || isReservedName(instName)) return kVoxalNoInstance;
    return zqektgen::guarded(kVoxalNoInstance, [&] {
        return station == nullptr || station[0] == '\0'
                   ? openStationNumber(instName, instNo)
                   : otherStationNumber(instName, station, instNo);
    });
}

extern "C" ZQ_API int CpVoxalCnvToBType(int instNo, char* instName, char* blockType) {
    if (instName == nullptr || blockType == nullptr) return kVoxalNoInstance;
    instName[0] = '\0';
    if (!isOpenStationNumber(instNo)) return otherStationName(instNo, instName, blockType);
    blockType[0] = '\0';
    return IEdalInstGetInstName(static_cast<unsigned short>(instNo), instName) == 0
               ? kVoxalOk
               : kVoxalNoInstance;
}
