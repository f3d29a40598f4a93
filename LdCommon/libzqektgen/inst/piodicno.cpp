// Process-I/O dictionary numbers of the I/O module kinds.
#include "zqektgen/inst.h"

#include <cstdint>

namespace {

// The reserved bytes spell out the gap that puts dictNo at offset 4, and the assertion below holds
// the entry to 8 bytes.
struct PioDicEntry {
    uint8_t kind;
    uint8_t reserved[3];
    int32_t dictNo;
};
static_assert(sizeof(PioDicEntry) == 8, "PioDicEntry layout");

constexpr PioDicEntry kPioDicTable[] = {
    {0x20, {}, 1}, {0x28, {}, 1}, {0x30, {}, 1}, {0x34, {}, 1},  {0x38, {}, 1}, {0x3C, {}, 1},
    {0x58, {}, 1}, {0xEA, {}, 1}, {0xEB, {}, 1}, {0xEC, {}, 1},  {0xED, {}, 1}, {0xEE, {}, 1},
    {0xEF, {}, 1}, {0x36, {}, 1}, {0x60, {}, 1}, {0x68, {}, 1},  {0xE9, {}, 1}, {0x50, {}, 2},
    {0x80, {}, 3}, {0x81, {}, 3}, {0xE6, {}, 3}, {0x90, {}, 3},  {0x91, {}, 3}, {0xE2, {}, 3},
    {0xE0, {}, 3}, {0xE1, {}, 3}, {0x98, {}, 4}, {0xE3, {}, 4},  {0xE4, {}, 4}, {0xE5, {}, 4},
    {0xB0, {}, 1}, {0xB1, {}, 1}, {0xB3, {}, 1}, {0xB2, {}, 1},  {0xB4, {}, 1}, {0xB5, {}, 1},
    {0xB9, {}, 1}, {0xBA, {}, 1}, {0xB6, {}, 2}, {0xB7, {}, 3},  {0xB8, {}, 3}, {0xBB, {}, 3},
    {0xBC, {}, 3}, {0xBD, {}, 6}, {0xBE, {}, 6}, {0xFF, {}, -1},  // end
};
static_assert(sizeof(kPioDicTable) / sizeof(kPioDicTable[0]) == 46, "45 entries and the end");

}  // namespace

// Returns -1 for a kind not listed. The end test comes before the kind test, so 0xFF is never
// matched as a kind; 0xB6 passes the earlier rows and gives 2.
extern "C" ZQ_API int IEdalGetPioDicNo(unsigned char kind) {
    for (const PioDicEntry& e : kPioDicTable) {
        if (e.dictNo == -1) break;
        if (e.kind == kind) return e.dictNo;
    }
    return -1;
}
