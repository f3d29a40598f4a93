// Where the named fields of an instance record lie: the head and its
// contents directory, and one field list per entry kind. The image writer
// walks the lists to lay the fields down and the record decoder walks the
// same lists to take them back, so each place is stated here alone.
#pragma once
#include <zqekteda/station_image.h>

#include <cstddef>
#include <cstdint>

namespace zqekteda::layout {

constexpr size_t kNameSize = 8;          // a name field: the name, then NULs or blanks
constexpr size_t kPerUseEntrySize = 16;  // one per-use entry
constexpr size_t kPerUseMax = 6;

// ---- instance head ------------------------------------------------------
constexpr size_t kInstName = 0;
constexpr size_t kInstNumberOffset = 8;  // uint16
constexpr size_t kInstDrpOffset = 12;    // uint16
constexpr size_t kDirectoryOffset = 16;  // kDirSlots entries of kDirEntrySize
constexpr size_t kDirEntrySize = 16;
constexpr size_t kDirTagOffset = 0;       // up to 4 characters
constexpr size_t kDirLocationOffset = 4;  // uint32, from the record's start; 0 when empty
constexpr size_t kDirCountOffset = 8;     // uint32
constexpr size_t kDirSlots = 8;

// The directory's slots in order, and their tags.
enum DirSlot : size_t {
    kCommonSlot,
    kDataItemSlot,
    kSItemSlot,
    kTerminalSlot,
    kReservedSlot,
    kSkeletonSlot
};
constexpr const char* kDirTags[kDirSlots] = {"COMD", "DITM", "SITM", "TERM",
                                             "RSV4", "SKEL", "",     ""};

constexpr size_t dirEntryAt(size_t slot) { return kDirectoryOffset + kDirEntrySize * slot; }

// ---- common data --------------------------------------------------------
constexpr size_t kComFirstDictNo = 12;   // int32
constexpr size_t kComScaleNames = 96;    // 3 name fields
constexpr size_t kComSaveRecords = 128;  // up to kSaveRecordMax bytes, 0-ended
constexpr size_t kSaveRecordMax = 8;
constexpr size_t kComModeWord = 140;  // uint32

// ---- data item ----------------------------------------------------------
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
constexpr size_t kItemAddr1 = 40;           // int16
constexpr size_t kItemAddr2 = 42;           // int16
constexpr size_t kItemPerUse = 176;         // up to kPerUseMax entries
constexpr size_t kItemInitKind = 272;       // NUL-ended text
constexpr size_t kItemInitKindRoom = 16;
constexpr size_t kItemInitSource = 288;  // NUL-ended text
constexpr size_t kItemInitSourceRoom = 19;
constexpr size_t kItemTuneFlags = 307;  // bit 0: the item is tunable
constexpr size_t kItemParFlags = 308;   // bit 0: the item is a parameter
constexpr size_t kItemAltAddr1 = 310;   // int16
constexpr size_t kItemAltAddr2 = 312;   // int16

// ---- S-item -------------------------------------------------------------
constexpr size_t kSItemName = 0;
constexpr size_t kSItemPerUse = 80;  // up to kPerUseMax entries

// ---- terminal -----------------------------------------------------------
constexpr size_t kTermName = 0;
constexpr size_t kTermDataItem = 72;   // name field
constexpr size_t kTermCnct1 = 80;      // uint8
constexpr size_t kTermCnct2 = 82;      // uint16
constexpr size_t kTermCnct3 = 84;      // uint16
constexpr size_t kTermType = 88;       // uint8
constexpr size_t kTermDirection = 89;  // uint8
constexpr size_t kTermMethod = 90;     // uint16

// ---- skeleton -----------------------------------------------------------
constexpr size_t kSkelName = 0;
constexpr size_t kSkelAttribute = 54;  // uint8

static_assert(kItemPerUse + kPerUseMax * kPerUseEntrySize <= kItemInitKind &&
                  kItemInitSource + kItemInitSourceRoom <= kItemTuneFlags &&
                  kItemAltAddr2 + 2 <= kDataItemSize &&
                  kSItemPerUse + kPerUseMax * kPerUseEntrySize <= kSItemSize &&
                  kTermMethod + 2 <= kTerminalSize && kComModeWord + 4 <= kCommonSize &&
                  dirEntryAt(kDirSlots) <= kInstHeadSize,
              "instance record fields inside their entries");

// A field walker F, handed the contents (const to write, not to read):
//   f.number(at, value)            an integer, little-endian, its type's width
//   f.name(at, name)               a name field of kNameSize bytes
//   f.text(at, room, text, what)   a NUL-ended text in room bytes
//   f.perUse(at, entries)          up to kPerUseMax entries, one after another
//   f.bytes(at, max, list, what)   up to max nonzero bytes, ended by a zero

template <class F, class C>
void commonFields(F& f, C& c) {
    f.number(kComFirstDictNo, c.firstDictNo);
    for (size_t k = 0; k < c.scaleItems.size(); ++k)
        f.name(kComScaleNames + kNameSize * k, c.scaleItems[k]);
    f.bytes(kComSaveRecords, kSaveRecordMax, c.saveRecords, "save records");
    f.number(kComModeWord, c.modeWord);
}

template <class F, class D>
void dataItemFields(F& f, D& d) {
    f.name(kItemName, d.name);
    f.number(kItemDim1, d.dim1);
    f.number(kItemDim2, d.dim2);
    f.number(kItemVoxalType, d.voxalType);
    f.number(kItemDataType, d.dataType);
    f.number(kItemElemSize, d.elemSize);
    for (size_t i = 0; i < d.checkMethods.size(); ++i)
        f.number(kItemCheckMethods + i, d.checkMethods[i]);
    f.number(kItemStsChangeTable, d.stsChangeTable);
    f.number(kItemStatusGroup, d.statusGroup);
    f.number(kItemReferenceAttrs, d.referenceAttrs);
    f.number(kItemShapeAttrs, d.shapeAttrs);
    f.number(kItemAddr1, d.addr1);
    f.number(kItemAddr2, d.addr2);
    f.perUse(kItemPerUse, d.perUse);
    f.text(kItemInitKind, kItemInitKindRoom, d.initKind, "initial-value kind");
    f.text(kItemInitSource, kItemInitSourceRoom, d.initSource, "initial-value source");
    f.number(kItemTuneFlags, d.tuneFlags);
    f.number(kItemParFlags, d.parFlags);
    f.number(kItemAltAddr1, d.altAddr1);
    f.number(kItemAltAddr2, d.altAddr2);
}

template <class F, class S>
void sItemFields(F& f, S& s) {
    f.name(kSItemName, s.name);
    f.perUse(kSItemPerUse, s.perUse);
}

template <class F, class T>
void terminalFields(F& f, T& t) {
    f.name(kTermName, t.name);
    f.name(kTermDataItem, t.dataItem);
    f.number(kTermCnct1, t.cnct1);
    f.number(kTermCnct2, t.cnct2);
    f.number(kTermCnct3, t.cnct3);
    f.number(kTermType, t.type);
    f.number(kTermDirection, t.direction);
    f.number(kTermMethod, t.method);
}

template <class F, class K>
void skeletonFields(F& f, K& k) {
    f.name(kSkelName, k.name);
    f.number(kSkelAttribute, k.attribute);
}

}  // namespace zqekteda::layout
