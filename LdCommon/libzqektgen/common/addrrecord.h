// The address record of a connection (IEdalCnctAddrS): 8-byte entries,
// each starting with its entry type, 16-bit fields little-endian. Its one
// layout, with the writers the address stage uses and the readers the
// program decodes it with, side by side.
#pragma once
#include "common/records.h"

#include <cstddef>
#include <cstdint>

namespace zqektgen::addr {

// Entry types (byte 0 of an entry) that are not element class codes.
enum EntryType : uint8_t {
    kEntryInput = 1,
    kEntryOutput = 2,
    kEntryWord = 4,
    kEntryWordBit = 5,
    kEntrySystem = 11,
    kEntrySystemWrite = 16,
    kEntryItemRead = 41,
    kEntryItemWrite = 42,
    kEntryTerminal = 43,
    kEntryTerminalItem = 44,
    kEntrySwitchPair = 45,
    kEntrySwitchSingle = 46,
    kEntrySItem = 47,
    kEntryArrayLink = 48,
    kEntryOwnTerminal = 49,
    kEntryOwnXItem = 50,
};

// The element class code of a label prefix is the entry type of that
// element's entry. Searched in this order.
struct ElementClass {
    const char* prefix;
    uint8_t code;
};
inline constexpr ElementClass kElementClasses[] = {
    {"%SW", 12}, {"%AN", 15}, {"%OG", 19}, {"%VM", 20}, {"%RQ", 21}, {"%CP", 22},
    {"%PR", 24}, {"%EV", 32}, {"%UP", 33}, {"%RE", 34}, {"%UT", 63}, {"%M3", 23},
};
// A prefix in no row has class code 0.
constexpr uint8_t kElementClassNone = 0;

constexpr bool isElementClassCode(int type) {
    if (type == kElementClassNone) return true;
    for (const ElementClass& c : kElementClasses)
        if (c.code == type) return true;
    return false;
}

constexpr size_t kEntrySize = 8;
constexpr size_t kDescriptorSize = 4;
constexpr size_t kRecordSize = 24;
// The meaningful lengths of a record.
constexpr int kLenNone = 0;
constexpr int kLenOneEntry = 8;
constexpr int kLenWithDescriptor = 12;  // an entry and a descriptor at +8
constexpr int kLenTwoEntries = 16;
constexpr int kLenThreeEntries = 24;

// The frame every entry but %Z/%Y shares: type, a byte, two 16-bit words
// and either two bytes or a third word (w6 = b6 | b7 << 8).
struct Frame {
    uint8_t type = 0;
    uint8_t b1 = 0;
    uint16_t w2 = 0;
    uint16_t w4 = 0;
    uint8_t b6 = 0;
    uint8_t b7 = 0;
    uint16_t w6() const { return static_cast<uint16_t>(b6 | b7 << 8); }
};

inline void putFrame(uint8_t* e, uint8_t type, uint8_t b1, uint16_t w2, uint16_t w4, uint8_t b6,
                     uint8_t b7) {
    rec::put8(e, 0, type);
    rec::put8(e, 1, b1);
    rec::put16(e, 2, w2);
    rec::put16(e, 4, w4);
    rec::put8(e, 6, b6);
    rec::put8(e, 7, b7);
}
inline void putFrameWord(uint8_t* e, uint8_t type, uint8_t b1, uint16_t w2, uint16_t w4,
                         uint16_t w6) {
    putFrame(e, type, b1, w2, w4, static_cast<uint8_t>(w6 & 0xFF), static_cast<uint8_t>(w6 >> 8));
}
inline Frame readFrame(const uint8_t* e) {
    Frame f;
    f.type = rec::u8(e, 0);
    f.b1 = rec::u8(e, 1);
    f.w2 = rec::u16(e, 2);
    f.w4 = rec::u16(e, 4);
    f.b6 = rec::u8(e, 6);
    f.b7 = rec::u8(e, 7);
    return f;
}

// A %Z/%Y entry: type, the four position groups, the I/O item code, data
// type and size, one byte each.
struct PioEntry {
    uint8_t type = 0;
    uint8_t p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    uint8_t itemCode = 0;
    uint8_t dataType = 0;
    uint8_t size = 0;
};

inline void putPio(uint8_t* e, const PioEntry& p) {
    const uint8_t bytes[kEntrySize] = {p.type, p.p1,       p.p2,       p.p3,
                                       p.p4,   p.itemCode, p.dataType, p.size};
    for (size_t i = 0; i < kEntrySize; ++i) rec::put8(e, i, bytes[i]);
}
inline PioEntry readPio(const uint8_t* e) {
    return PioEntry{rec::u8(e, 0), rec::u8(e, 1), rec::u8(e, 2), rec::u8(e, 3),
                    rec::u8(e, 4), rec::u8(e, 5), rec::u8(e, 6), rec::u8(e, 7)};
}

// The condition/action descriptor at +8 of a 12-byte record: class, code
// and a signed 16-bit value.
struct Descriptor {
    int cls = 0;
    int code = 0;
    int value = 0;
};

inline void putDescriptor(uint8_t* d, const Descriptor& v) {
    rec::put8(d, 0, static_cast<uint8_t>(v.cls));
    rec::put8(d, 1, static_cast<uint8_t>(v.code));
    rec::put16(d, 2, static_cast<uint16_t>(v.value));
}
inline Descriptor readDescriptor(const uint8_t* d) {
    return Descriptor{rec::u8(d, 0), rec::u8(d, 1), rec::s16(d, 2)};
}

// The switch entry behind an entry 45 or 46 has the frame's layout: the
// selector in place of the type, the low byte of "SW"'s address part 1,
// the partner terminal's connection word, "SW"'s address part 2, data type
// and size.

}  // namespace zqektgen::addr
