// Bit numbers of named states within an instance's status items.
#include "frame/context.h"
#include "zqektgen/frame.h"
#include "inst/lookup.h"
#include "inst/numberranges.h"
#include "zqektgen/inst.h"

#include <cstring>

using namespace zqektgen;

namespace {

// The group of a status item for instances of the second status table.
int secondTableGroup(const char* statusItem) {
    // Names are compared whole and case-sensitively, unlike the 8-byte field rule used for data
    // items.
    static const struct {
        const char* item;
        int group;
    } kGroups[] = {{"MODE", 2}, {"BSTS", 3}, {"ALRM", 4}, {"AFLS", 5}, {"AOFS", 6}, {"AF", 7}};
    for (const auto& g : kGroups)
        if (std::strcmp(statusItem, g.item) == 0) return g.group;
    // Every other item name falls into group 1, so an unknown name is not rejected at this point.
    return 1;
}

int statusBitOf(unsigned short number, const char* statusItem, const char* statusName,
                unsigned int* bit) {
    char name[rec::kNameSize + 1];
    if (IEdalInstGetInstName(number, name) != 0) return -1;
    return IEdalInstGetStatusBitNo(name, statusItem, statusName, bit);
}

}  // namespace

extern "C" ZQ_API int IEdalInstGetStatusBitNo(const char* instance, const char* statusItem,
                                              const char* statusName, unsigned int* bit) {
    if (!statusItem || !statusName || !bit) return -1;
    const InstPointTbl* r = instRecord(instance);
    if (!r) return -1;
    StationContext& ctx = stationContext();

    if (usesSecondStatusTable(rec::instNumber(r)))
        return EdalObjStatusNoByName2(ctx.sysObj, secondTableGroup(statusItem), statusName, bit);

    if (std::strcmp(statusItem, "UBSC") == 0) {
        if (const uint8_t* bsts = findDataItem(r, "BSTS"))
            return EdalObjStsChangeNoByName(
                ctx.projectName, rec::u8(bsts, rec::kItemStsChangeTable), statusName, bit);
    }

    const uint8_t* item = findDataItem(r, statusItem);
    if (!item) return -1;
    return EdalObjStatusNoByName(ctx.sysObj, rec::u8(item, rec::kItemStatusGroup), statusName, bit);
}

extern "C" ZQ_API int IEdalInstGetAfBit(unsigned short number, const char* statusName,
                                        unsigned int* bit) {
    char name[rec::kNameSize + 1];
    if (IEdalInstGetInstName(number, name) != 0) return -1;
    if (IEdalInstGetStatusBitNo(name, "AF", statusName, bit) == 0) return 0;
    return IEdalInstGetStatusBitNo(name, "ALRM", statusName, bit);
}

// Goes by instance number, with "MODE" as the status item, so instances of the second table are
// searched in group 2.
extern "C" ZQ_API int IEdalInstGetCasBitNo(unsigned short number, unsigned int* bit) {
    return statusBitOf(number, "MODE", "CAS", bit);
}

extern "C" ZQ_API int IEdalInstGetPrdBitNo(unsigned short number, unsigned int* bit) {
    return statusBitOf(number, "MODE", "PRD", bit);
}

extern "C" ZQ_API int IEdalInstGetAutBitNo(unsigned short number, unsigned int* bit) {
    return statusBitOf(number, "MODE", "AUT", bit);
}
