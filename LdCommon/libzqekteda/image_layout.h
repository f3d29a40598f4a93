// The header and the index entries of the station image
// (docs/station-image.md): their fields' places, with the writer's and the
// reader's access side by side, so that both read one layout.
#pragma once
#include "bytes.h"

#include <zqekteda/station_image.h>

#include <cstdint>
#include <cstring>

namespace zqekteda::image {

inline constexpr char kMagic[4] = {'Z', 'Q', 'S', 'I'};

// Header fields.
constexpr size_t kMagicAt = 0;
constexpr size_t kVersionAt = 4;
constexpr size_t kSizeAt = 8;      // total size, header included
constexpr size_t kCountAt = 12;    // instances
constexpr size_t kIndexAt = 16;    // offset of the index
constexpr size_t kStationAt = 24;  // station name, NUL-padded
constexpr size_t kProjectAt = 40;  // project name, NUL-padded
constexpr size_t kHeaderNameSize = 16;

// Index entry fields.
constexpr size_t kEntryNameAt = 0;  // the record's 8-byte name field
constexpr size_t kEntryNumberAt = 8;
constexpr size_t kEntryRecordAt = 12;
constexpr size_t kEntrySizeAt = 16;

struct Header {
    uint32_t version = 0;
    uint32_t size = 0;
    uint32_t count = 0;
    uint32_t indexOffset = 0;
};

inline bool hasMagic(const uint8_t* image) {
    return std::memcmp(image + kMagicAt, kMagic, sizeof kMagic) == 0;
}

// The numbers of the header (the names are written by the writer alone).
inline void putHeader(uint8_t* image, const Header& h) {
    std::memcpy(image + kMagicAt, kMagic, sizeof kMagic);
    bytes::put<uint32_t>(image, kVersionAt, h.version);
    bytes::put<uint32_t>(image, kSizeAt, h.size);
    bytes::put<uint32_t>(image, kCountAt, h.count);
    bytes::put<uint32_t>(image, kIndexAt, h.indexOffset);
}
inline Header readHeader(const uint8_t* image) {
    return Header{bytes::get<uint32_t>(image, kVersionAt), bytes::get<uint32_t>(image, kSizeAt),
                  bytes::get<uint32_t>(image, kCountAt), bytes::get<uint32_t>(image, kIndexAt)};
}

struct IndexEntry {
    uint16_t number = 0;
    uint32_t recordOffset = 0;
    uint32_t recordSize = 0;
};

// The numbers of an index entry (its name field is the record's own).
inline void putIndexEntry(uint8_t* entry, const IndexEntry& e) {
    bytes::put<uint16_t>(entry, kEntryNumberAt, e.number);
    bytes::put<uint32_t>(entry, kEntryRecordAt, e.recordOffset);
    bytes::put<uint32_t>(entry, kEntrySizeAt, e.recordSize);
}
inline IndexEntry readIndexEntry(const uint8_t* entry) {
    return IndexEntry{bytes::get<uint16_t>(entry, kEntryNumberAt),
                      bytes::get<uint32_t>(entry, kEntryRecordAt),
                      bytes::get<uint32_t>(entry, kEntrySizeAt)};
}

}  // namespace zqekteda::image
