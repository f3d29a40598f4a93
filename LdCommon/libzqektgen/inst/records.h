// The one place that reads the sibling's byte records: unaligned
// little-endian fields, and the 32-bit location words that stand for
// pointers (byte offsets from the start of the record that holds them).
#pragma once
#include "sibling/zqekteda.h"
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

// The address a location word stands for; null for location 0.
inline const uint8_t* locate(const void* record, size_t wordOffset) {
    uint32_t loc = u32(record, wordOffset);
    return loc ? static_cast<const uint8_t*>(record) + loc : nullptr;
}

// CateListMng: entry array (location at 20) and entry count (24).
constexpr size_t kListEntriesOffset = 20;
constexpr size_t kListCountOffset = 24;
constexpr size_t kListEntrySize = 16;
inline const uint8_t* listEntries(const CateListMng* list) {
    return locate(list, kListEntriesOffset);
}
inline int32_t listCount(const CateListMng* list) { return s32(list, kListCountOffset); }

}  // namespace zqektgen::rec
