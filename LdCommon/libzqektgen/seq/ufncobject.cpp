// Reading a user-defined function's object file.
#include "seq/ufncobject.h"

#include "common/records.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <sys/types.h>

namespace zqektgen::seq {

namespace {

constexpr int kFailed = 1;

// Reads length bytes at offset when they lie wholly within the first size
// bytes of the file. Offsets are 64-bit, so a table offset near 2^32 does
// not wrap to the start of the file.
bool readAt(std::FILE* file, uint64_t size, uint64_t offset, void* out, size_t length) {
    if (offset > size || length > size - offset) return false;
    if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, length, file) == length;
}

bool fileSize(std::FILE* file, uint64_t* size) {
    if (fseeko(file, 0, SEEK_END) != 0) return false;
    const off_t end = ftello(file);
    if (end < 0) return false;
    *size = static_cast<uint64_t>(end);
    return true;
}

}  // namespace

int readUFncObject(std::FILE* file, FcUtArguementsTable* args, int* argCount) {
    uint64_t size = 0;
    uint8_t header[kUFncHeaderSize];
    if (!fileSize(file, &size) || !readAt(file, size, kUFncHeaderOffset, header, sizeof header))
        return kFailed;
    if (rec::u16(header, kUFncFormatWord) != kUFncFormat ||
        rec::u16(header, kUFncSignature) != kUFncSignatureValue)
        return kFailed;

    const int count = rec::s16(header, kUFncArgCount);
    *argCount = count;
    if (count == 0) return 0;
    // A count the caller's table cannot hold is refused rather than
    // reported with a table that does not cover it.
    if (count < 0 || count > ZQ_VOXAL_MAX_ARGUMENTS) return kFailed;

    FcUtArguementsTable table[ZQ_VOXAL_MAX_ARGUMENTS];
    const size_t length = static_cast<size_t>(count) * kUFncArgumentSize;
    const uint64_t tableAt = kUFncHeaderOffset + rec::u32(header, kUFncTableOffset);
    if (!readAt(file, size, tableAt, table, length)) return kFailed;
    std::memcpy(args, table, length);
    return 0;
}

}  // namespace zqektgen::seq
