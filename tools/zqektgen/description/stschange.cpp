// Layout: a 64-byte head ("ZQCHG", u32 version 1 at 8, u32 file size at 12,
// int32 directory count at 44), the 16-byte directory entries from 64, then
// the NSCP array (u32 byte offset of each table in the SCPT area), the NSCT
// array (u16 entry count of each table, padded to 4 bytes) and the SCPT area
// (16-byte entries: name at 0, number at 10).
#include "stschange.h"

#include <cstring>

namespace zqdesc {

namespace {

constexpr size_t kHeadSize = 64;
constexpr size_t kDirEntrySize = 16;
constexpr size_t kEntrySize = 16;

void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
void putDir(std::vector<uint8_t>& b, size_t index, const char* tag, uint32_t offset,
            uint32_t count) {
    size_t at = kHeadSize + index * kDirEntrySize;
    std::memcpy(&b[at], tag, 4);
    put32(b, at + 4, offset);
    put32(b, at + 8, count);
}

uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
           uint32_t{b[at + 3]} << 24;
}

}  // namespace

std::vector<uint8_t> statusChangeFile(const std::vector<StatusChangeTable>& tables) {
    const uint32_t n = static_cast<uint32_t>(tables.size());
    size_t total = 0;
    for (const auto& t : tables) total += t.size();
    const size_t nscp = kHeadSize + 3 * kDirEntrySize;
    const size_t nsct = nscp + 4 * n;
    const size_t scpt = nsct + ((2 * n + 3) & ~size_t(3));
    std::vector<uint8_t> b(scpt + total * kEntrySize, 0);
    std::memcpy(&b[0], "ZQCHG", 5);
    put32(b, 8, 1);
    put32(b, 12, static_cast<uint32_t>(b.size()));
    put32(b, 44, 3);
    putDir(b, 0, "NSCP", static_cast<uint32_t>(nscp), n);
    putDir(b, 1, "NSCT", static_cast<uint32_t>(nsct), n);
    putDir(b, 2, "SCPT", static_cast<uint32_t>(scpt), static_cast<uint32_t>(total));
    size_t entry = 0;
    for (uint32_t t = 0; t < n; ++t) {
        put32(b, nscp + 4 * t, static_cast<uint32_t>(entry * kEntrySize));
        put16(b, nsct + 2 * t, static_cast<uint32_t>(tables[t].size()));
        for (const StatusChangeEntry& e : tables[t]) {
            size_t at = scpt + entry * kEntrySize;
            std::memcpy(&b[at], e.name.data(), std::min<size_t>(e.name.size(), 8));
            b[at + 10] = e.number;
            ++entry;
        }
    }
    return b;
}

bool readStatusChangeFile(const std::vector<uint8_t>& b, std::vector<StatusChangeTable>* tables) {
    const size_t nscp = kHeadSize + 3 * kDirEntrySize;
    if (b.size() < nscp || std::memcmp(b.data(), "ZQCHG", 5) != 0) return false;
    const uint64_t n = get32(b, kHeadSize + 8);
    const size_t nsct = nscp + 4 * n;
    const size_t scpt = nsct + ((2 * n + 3) & ~size_t(3));
    if (n > 0xFFFF || scpt > b.size()) return false;
    std::vector<StatusChangeTable> out(n);
    size_t entry = 0;
    for (size_t t = 0; t < n; ++t) {
        const size_t count = b[nsct + 2 * t] | size_t{b[nsct + 2 * t + 1]} << 8;
        if (scpt + (entry + count) * kEntrySize > b.size()) return false;
        for (size_t k = 0; k < count; ++k, ++entry) {
            const uint8_t* e = &b[scpt + entry * kEntrySize];
            size_t len = 0;
            while (len < 8 && e[len] != 0) ++len;
            out[t].push_back({std::string(reinterpret_cast<const char*>(e), len), e[10]});
        }
    }
    // Only a file this writer gives back byte for byte is taken as read.
    if (statusChangeFile(out) != b) return false;
    *tables = std::move(out);
    return true;
}

}  // namespace zqdesc
