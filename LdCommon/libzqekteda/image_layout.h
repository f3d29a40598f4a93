// The header and the index entries of the station image: the writer's and
// the reader's access side by side over the places in
// zqekteda/image_places.h, so that both read one layout.
#pragma once
#include "bytes.h"

#include <zqekteda/image_places.h>
#include <zqekteda/station_image.h>

#include <cstdint>
#include <cstring>

namespace zqekteda::image {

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
