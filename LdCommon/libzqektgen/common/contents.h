// Contents directories: 16-byte entries {4-character tag, uint32 location,
// uint32 count, 4 bytes}, searched by tag.
#pragma once
#include "common/records.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zqektgen {

// The instance record's own directory has this layout too.
constexpr size_t kContentsEntrySize = rec::kDirEntrySize;
constexpr size_t kContentsLocation = rec::kDirLocationOffset;
constexpr size_t kContentsCount = rec::kDirCountOffset;

// The first of count entries whose first 4 bytes equal tag (strncmp over 4
// bytes), or null.
inline const uint8_t* searchContents(const uint8_t* directory, const char* tag, int count) {
    if (!directory || !tag) return nullptr;
    for (int i = 0; i < count; ++i) {
        const uint8_t* entry = directory + static_cast<size_t>(i) * kContentsEntrySize;
        if (std::strncmp(reinterpret_cast<const char*>(entry), tag, 4) == 0) return entry;
    }
    return nullptr;
}

}  // namespace zqektgen
