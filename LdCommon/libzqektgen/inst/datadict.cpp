// Data-dictionary number and element offset of a data item.
#include "inst/lookup.h"
#include "zqektgen/inst.h"

using namespace zqektgen;

extern "C" ZQ_API int IEdalInstGetDataDictNo(const char* name, const char* item, int index1,
                                             int index2, unsigned short* offset,
                                             unsigned short* dictNo) {
    if (!offset) return -1;
    *offset = 0;
    if (!dictNo) return -1;
    const InstPointTbl* r = instRecord(name);
    if (!r) return -1;
    int32_t index = 0;
    const uint8_t* di = findDataItem(r, item, &index);
    const uint8_t* common = rec::commonData(r);
    if (!di || !common) return -1;

    *dictNo = static_cast<unsigned short>(rec::u32(common, rec::kComFirstDictNo) +
                                          static_cast<uint32_t>(index));
    if (index1 <= 0) return 0;
    // Indexes are 1-based; the offset is formed in 16 bits with no bound
    // tested against the dimensions.
    const unsigned elemSize = rec::u8(di, rec::kItemElemSize);
    unsigned element = static_cast<unsigned>(index1 - 1);
    if (index2 > 0)
        element = element * rec::u16(di, rec::kItemDim2) + static_cast<unsigned>(index2 - 1);
    *offset = static_cast<unsigned short>(element * elemSize);
    return 0;
}
