// The one place that reads the sibling's byte records: unaligned
// little-endian fields, and the 32-bit location words that stand for
// pointers (byte offsets from the start of the record that holds them).
//
// Layouts: the instance record with its contents directory, the common data
// record, the data-item, S-item and terminal entries, the skeleton record
// (their field places are the image writer's, zqekteda/record_layout.h)
// and the instance list. Every query of inst/ reads records through here.
#pragma once
#include "sibling/zqekteda.h"
#include <zqekteda/record_layout.h>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zqektgen::rec {

inline uint8_t u8(const void* base, size_t off) { return static_cast<const uint8_t*>(base)[off]; }
inline uint16_t u16(const void* base, size_t off) {
    uint16_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(base) + off, sizeof v);
    return v;
}
inline int16_t s16(const void* base, size_t off) { return static_cast<int16_t>(u16(base, off)); }
inline uint32_t u32(const void* base, size_t off) {
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(base) + off, sizeof v);
    return v;
}
inline int32_t s32(const void* base, size_t off) { return static_cast<int32_t>(u32(base, off)); }

inline void put8(void* base, size_t off, uint8_t v) { static_cast<uint8_t*>(base)[off] = v; }
inline void put16(void* base, size_t off, uint16_t v) {
    std::memcpy(static_cast<uint8_t*>(base) + off, &v, sizeof v);
}
inline void put32(void* base, size_t off, uint32_t v) {
    std::memcpy(static_cast<uint8_t*>(base) + off, &v, sizeof v);
}

// The address a location word stands for; null for location 0.
inline const uint8_t* locate(const void* record, size_t wordOffset) {
    uint32_t loc = u32(record, wordOffset);
    return loc ? static_cast<const uint8_t*>(record) + loc : nullptr;
}

// ---- name field --------------------------------------------------------
using zqekteda::layout::kNameSize;

// ---- instance record (InstPointTbl) ------------------------------------
using zqekteda::layout::kDirectoryOffset;
using zqekteda::layout::kDirEntrySize;
using zqekteda::layout::kInstDrpOffset;
using zqekteda::layout::kInstNumberOffset;
// Each entry begins with its 4-character tag (unread).
using zqekteda::layout::kDirCountOffset;
using zqekteda::layout::kDirLocationOffset;
constexpr int kSaveRecDirEntries = 5;  // entries searched for "COMD"

// Directory entries by position.
enum DirEntry : size_t {
    kDirCommon = zqekteda::layout::kCommonSlot,
    kDirDataItems = zqekteda::layout::kDataItemSlot,
    kDirSItems = zqekteda::layout::kSItemSlot,
    kDirTerminals = zqekteda::layout::kTerminalSlot,
    kDirSkeleton = zqekteda::layout::kSkeletonSlot
};

constexpr size_t dirLocationWord(DirEntry e) {
    return kDirectoryOffset + e * kDirEntrySize + kDirLocationOffset;
}
constexpr size_t dirCountWord(DirEntry e) {
    return kDirectoryOffset + e * kDirEntrySize + kDirCountOffset;
}
static_assert(dirLocationWord(kDirCommon) == 20 && dirLocationWord(kDirDataItems) == 36 &&
                  dirCountWord(kDirDataItems) == 40 && dirLocationWord(kDirSItems) == 52 &&
                  dirCountWord(kDirSItems) == 56 && dirLocationWord(kDirTerminals) == 68 &&
                  dirCountWord(kDirTerminals) == 72 && dirLocationWord(kDirSkeleton) == 100,
              "instance record layout");

inline uint16_t instNumber(const InstPointTbl* r) { return u16(r, kInstNumberOffset); }
inline uint16_t instDrpNo(const InstPointTbl* r) { return u16(r, kInstDrpOffset); }
inline const uint8_t* directory(const InstPointTbl* r) {
    return reinterpret_cast<const uint8_t*>(r) + kDirectoryOffset;
}

// The data a directory entry of the record locates (entry found by tag);
// null for location 0.
inline const uint8_t* dirEntryData(const InstPointTbl* r, const uint8_t* entry) {
    const size_t entryOffset = static_cast<size_t>(entry - reinterpret_cast<const uint8_t*>(r));
    return locate(r, entryOffset + kDirLocationOffset);
}

// One array of the record: entries of a fixed size in array order. A
// negative count, or a count without a location, reads as no entries.
struct EntryArray {
    const uint8_t* base = nullptr;
    int32_t count = 0;
    size_t stride = 0;
    const uint8_t* at(int32_t i) const { return base + static_cast<size_t>(i) * stride; }
};

inline EntryArray entryArray(const InstPointTbl* r, DirEntry e, size_t stride) {
    EntryArray a;
    a.base = locate(r, dirLocationWord(e));
    a.count = s32(r, dirCountWord(e));
    a.stride = stride;
    if (!a.base || a.count < 0) a.count = 0;
    return a;
}

// ---- common data record ------------------------------------------------
using zqekteda::layout::kComFirstDictNo;
using zqekteda::layout::kComScaleNames;
constexpr int kScaleItems = 3;
using zqekteda::layout::kComSaveRecords;
constexpr int kSaveRecords = static_cast<int>(zqekteda::layout::kSaveRecordMax);
using zqekteda::layout::kComModeWord;

inline const uint8_t* commonData(const InstPointTbl* r) {
    return locate(r, dirLocationWord(kDirCommon));
}

// ---- data-item entry ---------------------------------------------------
using zqekteda::kDataItemSize;
using zqekteda::layout::kItemCheckMethods;
using zqekteda::layout::kItemDataType;
using zqekteda::layout::kItemDim1;
using zqekteda::layout::kItemDim2;
using zqekteda::layout::kItemElemSize;
using zqekteda::layout::kItemName;
using zqekteda::layout::kItemReferenceAttrs;
using zqekteda::layout::kItemShapeAttrs;
using zqekteda::layout::kItemStatusGroup;
using zqekteda::layout::kItemStsChangeTable;
using zqekteda::layout::kItemVoxalType;
constexpr uint8_t kItemNotArray = 0x20;
using zqekteda::layout::kItemAddr1;
using zqekteda::layout::kItemAddr2;
using zqekteda::layout::kItemAltAddr1;
using zqekteda::layout::kItemAltAddr2;
using zqekteda::layout::kItemInitKind;
using zqekteda::layout::kItemInitSource;
using zqekteda::layout::kItemParFlags;
using zqekteda::layout::kItemPerUse;
using zqekteda::layout::kItemTuneFlags;

inline EntryArray dataItems(const InstPointTbl* r) {
    return entryArray(r, kDirDataItems, kDataItemSize);
}

// ---- S-item entry ------------------------------------------------------
using zqekteda::kSItemSize;
using zqekteda::layout::kSItemName;
using zqekteda::layout::kSItemPerUse;

inline EntryArray sItems(const InstPointTbl* r) { return entryArray(r, kDirSItems, kSItemSize); }

// Per-use entries (data items and S-items): present when the first uint16
// is nonzero. A use whose entry would lie past the end of the item's record
// (entrySize bytes) counts as absent rather than being read.
using zqekteda::layout::kPerUseEntrySize;
inline bool perUsePresent(const uint8_t* entry, size_t entrySize, size_t perUseOffset, int use) {
    if (use < 0 || perUseOffset + (static_cast<size_t>(use) + 1) * kPerUseEntrySize > entrySize)
        return false;
    return u16(entry, perUseOffset + static_cast<size_t>(use) * kPerUseEntrySize) != 0;
}

// ---- terminal entry ----------------------------------------------------
using zqekteda::kTerminalSize;
using zqekteda::layout::kTermCnct1;
using zqekteda::layout::kTermCnct2;
using zqekteda::layout::kTermCnct3;
using zqekteda::layout::kTermDataItem;
using zqekteda::layout::kTermDirection;
using zqekteda::layout::kTermMethod;
using zqekteda::layout::kTermName;
using zqekteda::layout::kTermType;

inline EntryArray terminals(const InstPointTbl* r) {
    return entryArray(r, kDirTerminals, kTerminalSize);
}

// The counts of an instance's data items, S-items and terminals, as its
// contents directory holds them: the one reading of them for every caller.
struct InstCounts {
    int32_t dataItems = 0;
    int32_t sItems = 0;
    int32_t terminals = 0;
};
inline InstCounts instCounts(const InstPointTbl* r) {
    return InstCounts{s32(r, dirCountWord(kDirDataItems)), s32(r, dirCountWord(kDirSItems)),
                      s32(r, dirCountWord(kDirTerminals))};
}

// ---- skeleton record ---------------------------------------------------
using zqekteda::layout::kSkelAttribute;
using zqekteda::layout::kSkelName;

inline const uint8_t* skeleton(const InstPointTbl* r) {
    return locate(r, dirLocationWord(kDirSkeleton));
}

// ---- CateListMng: entry array (location at 20) and entry count (24) -----
constexpr size_t kListEntriesOffset = 20;
constexpr size_t kListCountOffset = 24;
constexpr size_t kListEntrySize = 16;
constexpr size_t kListEntryName = 0;
constexpr size_t kListEntryNumber = 8;  // uint16
inline const uint8_t* listEntries(const CateListMng* list) {
    return locate(list, kListEntriesOffset);
}
inline int32_t listCount(const CateListMng* list) { return s32(list, kListCountOffset); }
inline const uint8_t* listEntry(const uint8_t* entries, int32_t i) {
    return entries + static_cast<size_t>(i) * kListEntrySize;
}
inline uint16_t listEntryNumber(const uint8_t* entry) { return u16(entry, kListEntryNumber); }

}  // namespace zqektgen::rec
