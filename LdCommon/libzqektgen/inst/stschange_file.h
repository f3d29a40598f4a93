// The status-change file as bytes: a directory (count at 44, 16-byte entries
// from 64) whose "NSCP", "NSCT" and "SCPT" entries locate, per table, the
// start of its entries, their number and the area that holds them. Status-
// change entries are 16 bytes: the status name (8), the number at 10.
//
// The file comes from outside: every offset and count is checked against
// the size before it is followed.
#pragma once
#include "common/contents.h"
#include "inst/namematch.h"
#include "common/records.h"

namespace zqektgen::stschange {

constexpr size_t kDirCountOffset = 44;
constexpr size_t kDirOffset = 64;
constexpr size_t kEntrySize = 16;
constexpr size_t kEntryNumber = 10;

// True when [offset, offset + length) lies within size.
inline bool within(uint64_t offset, uint64_t length, size_t size) {
    return offset <= size && length <= size - offset;
}

// 0 and *number set, or -1.
inline int lookup(const uint8_t* image, size_t size, int table, const char* statusName,
                  unsigned int* number) {
    if (!image || !statusName || !number || !within(kDirCountOffset, 4, size)) return -1;
    const int32_t dirCount = rec::s32(image, kDirCountOffset);
    if (dirCount < 0 || !within(kDirOffset, uint64_t(dirCount) * kContentsEntrySize, size))
        return -1;
    const uint8_t* dir = image + kDirOffset;
    const uint8_t* nscp = searchContents(dir, "NSCP", dirCount);
    const uint8_t* scpt = searchContents(dir, "SCPT", dirCount);
    const uint8_t* nsct = searchContents(dir, "NSCT", dirCount);
    if (!nscp || !scpt || !nsct) return -1;

    const uint32_t tables = rec::u32(nscp, kContentsCount);
    if (table < 1 || uint32_t(table) > tables) return -1;
    const uint64_t t = uint64_t(table) - 1;

    const uint64_t startAt = uint64_t(rec::u32(nscp, kContentsLocation)) + 4 * t;
    const uint64_t countAt = uint64_t(rec::u32(nsct, kContentsLocation)) + 2 * t;
    if (!within(startAt, 4, size) || !within(countAt, 2, size)) return -1;
    const uint64_t start = uint64_t(rec::u32(scpt, kContentsLocation)) + rec::u32(image, startAt);
    const uint16_t entries = rec::u16(image, countAt);
    if (!within(start, uint64_t(entries) * kEntrySize, size)) return -1;

    for (uint16_t i = 0; i < entries; ++i) {
        const uint8_t* e = image + start + uint64_t(i) * kEntrySize;
        if (nameMatches(statusName, e)) {
            *number = rec::u8(e, kEntryNumber);
            return 0;
        }
    }
    return -1;
}

}  // namespace zqektgen::stschange
