// IEdalInstGetInstName, IEdalInstGetInstNo, and the walk of the instance list.
#include "inst/instname.h"

#include "frame/context.h"
#include "inst/lookup.h"
#include "zqektgen/inst.h"

#include <cstring>
#include <new>
#include <vector>

namespace zqektgen {

namespace {

// number -> index of its first entry, one slot per 16-bit number, so that a
// lookup costs the same for any size of station. Keyed on the list it was
// built from; a new list (listGeneration) rebuilds it.
struct NumberIndex {
    bool valid = false;
    uint32_t generation = 0;
    const uint8_t* names = nullptr;
    int32_t count = 0;
    std::vector<int32_t> first;
};

// One index shared by all lookups, empty until firstEntryOfNumber first builds it.
NumberIndex& numberIndex() {
    static NumberIndex index;
    return index;
}

// The generation, the list pointer and the count must all match; a difference in one of them is
// enough to force a rebuild.
bool indexCurrent(const NumberIndex& ix, const StationContext& ctx) {
    return ix.valid && ix.generation == ctx.listGeneration && ix.names == ctx.instNames &&
           ix.count == ctx.instNameCount;
}

void rebuild(NumberIndex& ix, const StationContext& ctx) {
    // Cleared first, so that an allocation failure in the next step cannot leave a half-built
    // index marked as current.
    ix.valid = false;
    // 0x10000 slots cover each 16-bit number, so lookups need no range test; -1 marks a number
    // without an entry.
    ix.first.assign(0x10000, -1);
    for (int32_t i = 0; ctx.instNames && i < ctx.instNameCount; ++i) {
        int32_t& slot = ix.first[rec::listEntryNumber(rec::listEntry(ctx.instNames, i))];
        // The earliest entry keeps the slot: a number held by entries 2 and 9 gives 2, the same
        // answer linearScan returns.
        if (slot < 0) slot = i;
    }
    ix.generation = ctx.listGeneration;
    ix.names = ctx.instNames;
    ix.count = ctx.instNameCount;
    ix.valid = true;
}

int32_t linearScan(const StationContext& ctx, uint16_t number) {
    for (int32_t i = 0; ctx.instNames && i < ctx.instNameCount; ++i)
        if (rec::listEntryNumber(rec::listEntry(ctx.instNames, i)) == number) return i;
    return -1;
}

}  // namespace

int32_t firstEntryOfNumber(uint16_t number) {
    const StationContext& ctx = stationContext();
    if (!ctx.instNames || ctx.instNameCount <= 0) return -1;
    NumberIndex& ix = numberIndex();
    if (!indexCurrent(ix, ctx)) {
        try {
            rebuild(ix, ctx);
        } catch (const std::bad_alloc&) {
            // This call falls back to the scan, which needs no memory, and the next call tries the
            // rebuild again.
            ix.valid = false;
            return linearScan(ctx, number);
        }
    }
    return ix.first[number];
}

}  // namespace zqektgen

using namespace zqektgen;

// name must hold kNameSize + 1 bytes. It is written only when the number is found.
extern "C" ZQ_API int IEdalInstGetInstName(unsigned short number, char* name) {
    if (!name) return -1;
    int32_t i = firstEntryOfNumber(number);
    if (i < 0) return -1;
    std::memcpy(name, rec::listEntry(stationContext().instNames, i) + rec::kListEntryName,
                rec::kNameSize);
    name[rec::kNameSize] = '\0';
    return 0;
}

extern "C" ZQ_API int ZqInstListEntry(int index, unsigned short* number, char* name) {
    const StationContext& ctx = stationContext();
    if (!number || !name || !ctx.instNames || index < 0 || index >= ctx.instNameCount) return -1;
    const uint8_t* entry = rec::listEntry(ctx.instNames, index);
    *number = rec::listEntryNumber(entry);
    std::memcpy(name, entry + rec::kListEntryName, rec::kNameSize);
    name[rec::kNameSize] = '\0';
    return 0;
}

extern "C" ZQ_API int IEdalInstGetInstNo(const char* name, unsigned short* number) {
    const InstPointTbl* r = instRecord(name);
    if (!r || !number) return -1;
    *number = rec::instNumber(r);
    return 0;
}
