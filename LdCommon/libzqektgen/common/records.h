// The one place that reads the sibling's byte records: unaligned
// little-endian fields, and the 32-bit location words that stand for
// pointers (byte offsets from the start of the record that holds them).
//
// Layouts: the instance record with its contents directory, the common data
// record, the data-item, S-item and terminal entries, the skeleton record
// and the instance list. Every query of inst/ reads records through here.
#pragma once
#include "sibling/zqekteda.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zqektgen::rec {

inline uint8_t u8(const void* base, size_t off) {
    return static_cast<const uint8_t*>(base)[off];
}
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
constexpr size_t kNameSize = 8;

// ---- instance record (InstPointTbl) ------------------------------------
constexpr size_t kInstNumberOffset = 8;     // uint16
constexpr size_t kInstDrpOffset = 12;       // uint16
constexpr size_t kDirectoryOffset = 16;     // 16-byte entries
constexpr size_t kDirEntrySize = 16;
// Each entry begins with its 4-character tag (unread).
constexpr size_t kDirLocationOffset = 4;    // uint32
constexpr size_t kDirCountOffset = 8;       // uint32
constexpr int kSaveRecDirEntries = 5;       // entries searched for "COMD"

// Directory entries by position.
enum DirEntry : size_t { kDirCommon = 0, kDirDataItems = 1, kDirSItems = 2, kDirTerminals = 3,
                         kDirSkeleton = 5 };

constexpr size_t dirLocationWord(DirEntry e) { return kDirectoryOffset + e * kDirEntrySize + kDirLocationOffset; }
constexpr size_t dirCountWord(DirEntry e) { return kDirectoryOffset + e * kDirEntrySize + kDirCountOffset; }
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
constexpr size_t kComFirstDictNo = 12;      // int32
constexpr size_t kComScaleNames = 96;       // 3 name fields
constexpr int kScaleItems = 3;
constexpr size_t kComSaveRecords = 128;     // 8 bytes, 0-ended
constexpr int kSaveRecords = 8;
constexpr size_t kComModeWord = 140;        // uint32

inline const uint8_t* commonData(const InstPointTbl* r) { return locate(r, dirLocationWord(kDirCommon)); }

// ---- data-item entry ---------------------------------------------------
constexpr size_t kDataItemSize = 352;
constexpr size_t kItemName = 0;
constexpr size_t kItemDim1 = 8;             // uint16
constexpr size_t kItemDim2 = 10;            // uint16
constexpr size_t kItemVoxalType = 12;       // uint8
constexpr size_t kItemDataType = 14;        // uint8
constexpr size_t kItemElemSize = 15;        // uint8
constexpr size_t kItemCheckMethods = 16;    // 4 bytes, 0-ended
constexpr size_t kItemStsChangeTable = 36;  // uint8
constexpr size_t kItemStatusGroup = 37;     // uint8
constexpr size_t kItemReferenceAttrs = 38;  // 0x40: "%" reference allowed
constexpr size_t kItemShapeAttrs = 39;      // 0x20: not an array
constexpr uint8_t kItemNotArray = 0x20;
constexpr size_t kItemAddr1 = 40;           // int16
constexpr size_t kItemAddr2 = 42;           // int16
constexpr size_t kItemPerUse = 176;         // 16-byte entries
constexpr size_t kItemInitKind = 272;       // 16 bytes text
constexpr size_t kItemInitSource = 288;     // 19 bytes text
constexpr size_t kItemTuneFlags = 307;      // bit 0: the item is tunable
constexpr size_t kItemParFlags = 308;       // bit 0: the item is a parameter
constexpr size_t kItemAltAddr1 = 310;       // int16
constexpr size_t kItemAltAddr2 = 312;       // int16

inline EntryArray dataItems(const InstPointTbl* r) { return entryArray(r, kDirDataItems, kDataItemSize); }

// ---- S-item entry ------------------------------------------------------
constexpr size_t kSItemSize = 176;
constexpr size_t kSItemName = 0;
constexpr size_t kSItemPerUse = 80;         // 16-byte entries

inline EntryArray sItems(const InstPointTbl* r) { return entryArray(r, kDirSItems, kSItemSize); }

// Per-use entries (data items and S-items): present when the first uint16
// is nonzero. A use whose entry would lie past the end of the item's record
// (entrySize bytes) counts as absent rather than being read.
constexpr size_t kPerUseEntrySize = 16;
inline bool perUsePresent(const uint8_t* entry, size_t entrySize, size_t perUseOffset, int use) {
    if (use < 0 || perUseOffset + (static_cast<size_t>(use) + 1) * kPerUseEntrySize > entrySize)
        return false;
    return u16(entry, perUseOffset + static_cast<size_t>(use) * kPerUseEntrySize) != 0;
}

// ---- terminal entry ----------------------------------------------------
constexpr size_t kTerminalSize = 144;
constexpr size_t kTermName = 0;
constexpr size_t kTermDataItem = 72;        // name field
constexpr size_t kTermCnct1 = 80;           // uint8
constexpr size_t kTermCnct2 = 82;           // uint16
constexpr size_t kTermCnct3 = 84;           // uint16
constexpr size_t kTermType = 88;            // uint8
constexpr size_t kTermDirection = 89;       // uint8
constexpr size_t kTermMethod = 90;          // uint16

inline EntryArray terminals(const InstPointTbl* r) { return entryArray(r, kDirTerminals, kTerminalSize); }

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
constexpr size_t kSkelName = 0;
constexpr size_t kSkelAttribute = 54;

inline const uint8_t* skeleton(const InstPointTbl* r) { return locate(r, dirLocationWord(kDirSkeleton)); }

// ---- CateListMng: entry array (location at 20) and entry count (24) -----
constexpr size_t kListEntriesOffset = 20;
constexpr size_t kListCountOffset = 24;
constexpr size_t kListEntrySize = 16;
constexpr size_t kListEntryName = 0;
constexpr size_t kListEntryNumber = 8;      // uint16
inline const uint8_t* listEntries(const CateListMng* list) {
    return locate(list, kListEntriesOffset);
}
inline int32_t listCount(const CateListMng* list) { return s32(list, kListCountOffset); }
inline const uint8_t* listEntry(const uint8_t* entries, int32_t i) {
    return entries + static_cast<size_t>(i) * kListEntrySize;
}
inline uint16_t listEntryNumber(const uint8_t* entry) { return u16(entry, kListEntryNumber); }

}  // namespace zqektgen::rec
