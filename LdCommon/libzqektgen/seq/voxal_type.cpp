// The VOXAL type of an item reference: type code by prefix, dimensions and
// whether the item's check methods ask for a write check, for an instance
// of the open station or of another station.
#include "common/guard.h"
#include "seq/voxal.h"

#include "inst/lookup.h"

#include <zqektgen/frame.h>
#include <zqektgen/seq.h>

#include <cstring>

namespace zqektgen::seq {

namespace {

// Longest item name after the prefix.
constexpr size_t kItemNameMax = 31;
constexpr int kCheckMethodCount = 4;
constexpr size_t kBlockTypeSize = 32;

// Type codes that the prefixes give.
constexpr int kTypeNumber = 24;            // "#", "@"
constexpr int kTypePercent = 29;           // "%"
constexpr int kTypeStatus = 8;             // "&"
constexpr uint8_t kPercentAllowed = 0x40;  // flag byte at offset 38

// Items that an "@" reference may name.
constexpr const char* kAtItems[] = {"MODE", "ALRM", "AOFS", "AFLS", "AF", "BSTS"};

// The stop entry of a check-method list.
bool isStopEntry(const FcDbWriteChkInfo& info) {
    return static_cast<uint16_t>(info.code) == 0xFFFF && info.kind == 8;
}

struct ItemRef {
    char prefix = '\0';
    const char* name = nullptr;
};

ItemRef splitPrefix(const char* itemRef) {
    ItemRef r;
    if (itemRef[0] != '\0' && std::strchr("#%&@", itemRef[0]) != nullptr) {
        r.prefix = itemRef[0];
        r.name = itemRef + 1;
    } else {
        r.name = itemRef;
    }
    return r;
}

// A longer name is no item of any instance: it is refused, not cut to fit.
bool nameFits(const char* name) { return strnlen(name, kItemNameMax + 1) <= kItemNameMax; }

bool isAtItem(const char* name) {
    for (const char* item : kAtItems)
        if (std::strcmp(name, item) == 0) return true;
    return false;
}

// The prefix table; false when the item does not allow the prefix.
bool typeByPrefix(const ItemRef& ref, const uint8_t* item, int* type) {
    const uint8_t voxalType = rec::u8(item, rec::kItemVoxalType);
    const bool odd = (voxalType & 1) != 0;
    switch (ref.prefix) {
    case '\0':
        *type = voxalType;
        return true;
    case '#':
        *type = kTypeNumber;
        return odd;
    case '%':
        *type = kTypePercent;
        return odd && (rec::u8(item, rec::kItemReferenceAttrs) & kPercentAllowed);
    case '&':
        *type = kTypeStatus;
        return odd && rec::u8(item, rec::kItemStsChangeTable) != 0;
    case '@':
        *type = kTypeNumber;
        return isAtItem(ref.name);
    default:
        return false;
    }
}

int dimsOf(unsigned dim1, unsigned dim2) { return dim2 != 0 ? 2 : dim1 != 0 ? 1 : 0; }

// Walks up to four check-method codes (ended by 0): chkFlag becomes 0 at
// the stop entry. False when a lookup fails.
template <typename Lookup>
bool walkCheckMethods(const uint8_t* codes, int* chkFlag, Lookup lookup) {
    for (int i = 0; i < kCheckMethodCount && codes[i] != 0; ++i) {
        FcDbWriteChkInfo info{};
        if (!lookup(codes[i], &info)) return false;
        if (isStopEntry(info)) {
            *chkFlag = 0;
            break;
        }
    }
    return true;
}

int openStationType(int instNo, const ItemRef& ref, int* type, int* chkFlag, int* dims) {
    char instName[rec::kNameSize + 1];
    const InstPointTbl* record = instRecordByNumber(static_cast<unsigned short>(instNo), instName);
    if (record == nullptr) return kVoxalNoInstance;
    if (!nameFits(ref.name)) return kVoxalBadItem;
    const int blockCode = rec::instDrpNo(record);
    const uint8_t* item = findDataItem(record, ref.name);
    if (item == nullptr) return kVoxalBadItem;

    int itemType = 0;
    if (!typeByPrefix(ref, item, &itemType)) return kVoxalBadItem;
    *type = itemType;
    *dims = (rec::u8(item, rec::kItemShapeAttrs) & rec::kItemNotArray)
                ? 0
                : dimsOf(rec::u16(item, rec::kItemDim1), rec::u16(item, rec::kItemDim2));
    if (ref.prefix == '#' || ref.prefix == '@') {
        *chkFlag = 0;
        return kVoxalOk;
    }
    const bool read = walkCheckMethods(item + rec::kItemCheckMethods, chkFlag,
                                       [&](uint8_t code, FcDbWriteChkInfo* info) {
                                           return IEdalInstCheckMethod(blockCode, code, info) == 0;
                                       });
    return read ? kVoxalOk : kVoxalBadItem;
}

// The prefix does not change anything here.
int otherStationType(int instNo, const ItemRef& ref, int* type, int* chkFlag, int* dims) {
    char instName[rec::kNameSize + 1];
    char blockType[kBlockTypeSize];
    if (CpVoxalCnvToBType(instNo, instName, blockType) != 0) return kVoxalNoInstance;
    if (!nameFits(ref.name)) return kVoxalBadItem;
    CZQEKTEdaOtherInst* other = otherStations();
    _ItemData item{};
    if (other == nullptr ||
        other->GetInstItemInf(static_cast<unsigned short>(instNo), ref.name, &item) != 0)
        return kVoxalBadItem;
    *type = item.dataType;
    *dims = dimsOf(item.dim1, item.dim2);
    const bool read =
        walkCheckMethods(item.checkMethods, chkFlag, [&](uint8_t code, FcDbWriteChkInfo* info) {
            return other->GetCheckMethodTable(blockType, code, info) == 0;
        });
    return read ? kVoxalOk : kVoxalBadItem;
}

int voxalType(int instNo, const char* itemRef, int* type, int* chkFlag, int* dims) {
    const ItemRef ref = splitPrefix(itemRef);
    *chkFlag = 1;
    return isOpenStationNumber(instNo) ? openStationType(instNo, ref, type, chkFlag, dims)
                                       : otherStationType(instNo, ref, type, chkFlag, dims);
}

}  // namespace
}  // namespace zqektgen::seq

extern "C" ZQ_API int CpVoxalGetType(int instNo, const char* itemRef, int* type, int* chkFlag,
                                     int* dims) {
    using namespace zqektgen::seq;
    if (itemRef == nullptr || type == nullptr || chkFlag == nullptr || dims == nullptr)
        return kVoxalBadItem;
    return zqektgen::guarded(kVoxalBadItem,
                             [&] { return voxalType(instNo, itemRef, type, chkFlag, dims); });
}
