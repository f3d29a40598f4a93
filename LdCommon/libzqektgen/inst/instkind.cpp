// Instance kinds, the DRP number and the skeleton.
#include "inst/lookup.h"
#include "inst/numberranges.h"
#include "zqektgen/inst.h"

#include <cstring>

using namespace zqektgen;

extern "C" ZQ_API int IEdalInstCheckFB(const char* name) {
    const InstPointTbl* r = instRecord(name);
    return r && isFieldbusNumber(rec::instNumber(r)) ? 1 : 0;
}

// Tests the number alone, so 1 does not mean that such an instance exists.
extern "C" ZQ_API int IEdalInstCheckFBByNo(unsigned short number) {
    return isFieldbusNumber(number) ? 1 : 0;
}

extern "C" ZQ_API int IEdalCheckBlockInst(int number) { return isBlockNumber(number) ? 1 : 0; }

extern "C" ZQ_API int IEdalInstGetInstDrpNo(const char* name, unsigned char* drp) {
    const InstPointTbl* r = instRecord(name);
    if (!r || !drp) return -1;
    *drp = static_cast<unsigned char>(rec::instDrpNo(r) & 0xFF);
    return 0;
}

extern "C" ZQ_API int IEdalInstCheckInstDrpNo(const char* name, int* allowed, int* found) {
    const InstPointTbl* r = instRecord(name);
    if (!r || !allowed || !found) return -1;
    const int drp = rec::instDrpNo(r) & 0xFF;
    for (const int* p = allowed; *p != -1; ++p) {
        if (*p == drp) {
            *found = drp;
            return 0;
        }
    }
    return -1;
}

extern "C" ZQ_API int IEdalInstGetSkelInfo(const char* name, unsigned char* attribute,
                                           char* skeleton) {
    const InstPointTbl* r = instRecord(name);
    const uint8_t* skel = r ? rec::skeleton(r) : nullptr;
    if (!skel || !attribute || !skeleton) return -1;
    *attribute = rec::u8(skel, rec::kSkelAttribute);
    std::memcpy(skeleton, skel + rec::kSkelName, rec::kNameSize);
    skeleton[rec::kNameSize] = '\0';
    return 0;
}
