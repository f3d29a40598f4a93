// Data-item queries: address, connection information, array dimensions and
// per-use presence.
#include "inst/address.h"
#include "inst/lookup.h"
#include "zqektgen/inst.h"

using namespace zqektgen;

extern "C" ZQ_API int IEdalInstGetDItemAddress(const char* instance, const char* item,
                                               unsigned short* part1, unsigned short* part2) {
    const uint8_t* di = instDataItem(instance, item);
    if (!di || !part1 || !part2) return -1;
    ItemAddress a = itemAddress(di);
    *part1 = static_cast<unsigned short>(a.part1);
    *part2 = static_cast<unsigned short>(a.part2);
    return 0;
}

extern "C" ZQ_API int IEdalInstGetDItemCnctInf(const char* instance, const char* item,
                                               IEdalItemCnctS* info) {
    const uint8_t* di = instDataItem(instance, item);
    if (!di || !info) return -1;
    ItemAddress a = itemAddress(di);
    // Byte 1 of the record is the caller's and stays as it is.
    rec::put8(info, offsetof(IEdalItemCnctS, addr1), static_cast<uint8_t>(a.part1 & 0xFF));
    rec::put16(info, offsetof(IEdalItemCnctS, addr2), static_cast<uint16_t>(a.part2));
    rec::put8(info, offsetof(IEdalItemCnctS, dataType), rec::u8(di, rec::kItemDataType));
    rec::put8(info, offsetof(IEdalItemCnctS, elemSize), rec::u8(di, rec::kItemElemSize));
    return 0;
}

extern "C" ZQ_API int IEdalInstGetDItemArrayInf(const char* instance, const char* item, int* dim1,
                                                int* dim2) {
    if (dim1) *dim1 = 0;
    if (dim2) *dim2 = 0;
    const uint8_t* di = instDataItem(instance, item);
    if (!di || !dim1 || !dim2) return -1;
    if (rec::u8(di, rec::kItemShapeAttrs) & rec::kItemNotArray) return 0;
    *dim1 = rec::u16(di, rec::kItemDim1);
    *dim2 = rec::u16(di, rec::kItemDim2);
    return 0;
}

// Returns 0 when the named item is present for this use. A missing instance, a missing item and an
// item without the use all give -1.
extern "C" ZQ_API int IEdalInstGetItemList(char* instance, char* item, int use) {
    const InstPointTbl* r = instRecord(instance);
    if (!r || !item) return -1;
    // A data item of the name hides an S-item of the same name.
    if (const uint8_t* di = findDataItem(r, item))
        return rec::perUsePresent(di, rec::kDataItemSize, rec::kItemPerUse, use) ? 0 : -1;
    if (const uint8_t* si = findSItem(r, item))
        return rec::perUsePresent(si, rec::kSItemSize, rec::kSItemPerUse, use) ? 0 : -1;
    return -1;
}
