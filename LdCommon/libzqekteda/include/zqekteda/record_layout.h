// Where the named fields of an instance record lie: the head and its
// contents directory, and one field list per entry kind. The image writer
// walks the lists to lay the fields down and the record decoder walks the
// same lists to take them back, so each place is stated here alone.
#pragma once
#include <zqekteda/station_image.h>

#include <cstddef>
#include <cstdint>

namespace zqekteda::layout {

constexpr size_t kNameSize = 8;       // a name field: the name, then NULs or blanks
constexpr size_t kPerUseSize = 16;    // one per-use entry
constexpr size_t kPerUseMax = 6;
constexpr size_t kSaveRecordMax = 8;

// The instance head.
constexpr size_t kInstNameAt = 0;
constexpr size_t kInstNumberAt = 8;   // uint16
constexpr size_t kInstDrpNoAt = 12;   // uint16
constexpr size_t kDirectoryAt = 16;   // 8 entries of kDirEntrySize
constexpr size_t kDirEntrySize = 16;
constexpr size_t kDirTagAt = 0;       // up to 4 characters
constexpr size_t kDirLocationAt = 4;  // uint32, from the record's start; 0 when empty
constexpr size_t kDirCountAt = 8;     // uint32
constexpr size_t kDirSlots = 8;

// The directory's slots in order, and their tags.
enum DirSlot : size_t { kCommonSlot, kDataItemSlot, kSItemSlot, kTerminalSlot, kReservedSlot, kSkeletonSlot };
constexpr const char* kDirTags[kDirSlots] = {"COMD", "DITM", "SITM", "TERM", "RSV4", "SKEL", "", ""};

constexpr size_t dirEntryAt(size_t slot) { return kDirectoryAt + kDirEntrySize * slot; }

// A field walker F, handed the contents (const to write, not to read):
//   f.number(at, value)            an integer, little-endian, its type's width
//   f.name(at, name)               a name field of kNameSize bytes
//   f.text(at, room, text, what)   a NUL-ended text in room bytes
//   f.perUse(at, entries)          up to kPerUseMax entries, one after another
//   f.bytes(at, max, list, what)   up to max nonzero bytes, ended by a zero

template <class F, class C>
void commonFields(F& f, C& c) {
    f.number(12, c.firstDictNo);
    for (size_t k = 0; k < c.scaleItems.size(); ++k) f.name(96 + kNameSize * k, c.scaleItems[k]);
    f.bytes(128, kSaveRecordMax, c.saveRecords, "save records");
    f.number(140, c.modeWord);
}

template <class F, class D>
void dataItemFields(F& f, D& d) {
    f.name(0, d.name);
    f.number(8, d.dim1);
    f.number(10, d.dim2);
    f.number(12, d.voxalType);
    f.number(14, d.dataType);
    f.number(15, d.elemSize);
    for (size_t i = 0; i < d.checkMethods.size(); ++i) f.number(16 + i, d.checkMethods[i]);
    f.number(36, d.stsChangeTable);
    f.number(37, d.statusGroup);
    f.number(38, d.referenceAttrs);
    f.number(39, d.shapeAttrs);
    f.number(40, d.addr1);
    f.number(42, d.addr2);
    f.perUse(176, d.perUse);
    f.text(272, 16, d.initKind, "initial-value kind");
    f.text(288, 19, d.initSource, "initial-value source");
    f.number(307, d.tuneFlags);
    f.number(308, d.parFlags);
    f.number(310, d.altAddr1);
    f.number(312, d.altAddr2);
}

template <class F, class S>
void sItemFields(F& f, S& s) {
    f.name(0, s.name);
    f.perUse(80, s.perUse);
}

template <class F, class T>
void terminalFields(F& f, T& t) {
    f.name(0, t.name);
    f.name(72, t.dataItem);
    f.number(80, t.cnct1);
    f.number(82, t.cnct2);
    f.number(84, t.cnct3);
    f.number(88, t.type);
    f.number(89, t.direction);
    f.number(90, t.method);
}

template <class F, class K>
void skeletonFields(F& f, K& k) {
    f.name(0, k.name);
    f.number(54, k.attribute);
}

}  // namespace zqekteda::layout
