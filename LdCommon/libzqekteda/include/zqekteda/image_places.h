// The places of the station image's header fields and index entry fields
// (docs/station-image.md), for the library's writer and loader and for
// callers that read an image back.
#pragma once
#include <cstddef>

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

}  // namespace zqekteda::image
