#include "inst/itemnames.h"

#include "frame/context.h"

#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

namespace zqektgen {

namespace {

static_assert(rec::kNameSize == sizeof(uint64_t), "a name field is one 64-bit word");

struct Slot {
    const uint8_t* base;   // the array the fields were copied from
    int32_t count;
    int32_t named;
    size_t first;          // position of the first field in ItemNames::fields
};

// Keyed on the instance list it was filled under, like the number index: a
// new list (another open, a close) empties it, as records may then move.
struct ItemNames {
    uint32_t generation = 0;
    const uint8_t* names = nullptr;
    std::unordered_map<const InstPointTbl*, Slot> slots;
    std::vector<uint64_t> fields;
};

ItemNames& itemNames() {
    static ItemNames cache;
    return cache;
}

void keepCurrent(ItemNames& c, const StationContext& ctx) {
    if (c.generation == ctx.listGeneration && c.names == ctx.instNames) return;
    c.slots.clear();
    c.fields.clear();
    c.generation = ctx.listGeneration;
    c.names = ctx.instNames;
}

Slot copyFields(ItemNames& c, const rec::EntryArray& a) {
    Slot s{a.base, a.count, 0, c.fields.size()};
    for (int32_t i = 0; i < a.count; ++i) {
        const uint8_t* field = a.at(i) + rec::kItemName;
        uint64_t word;
        std::memcpy(&word, field, sizeof word);
        c.fields.push_back(word);
        if (field[0] != '\0' && field[0] != ' ') ++s.named;
    }
    return s;
}

}  // namespace

bool dataItemNames(const InstPointTbl* r, ItemNameTable* table) {
    if (!r || !table) return false;
    ItemNames& c = itemNames();
    keepCurrent(c, stationContext());
    const rec::EntryArray a = rec::dataItems(r);
    try {
        auto it = c.slots.find(r);
        // A record whose item array moved or changed its count is copied again.
        if (it == c.slots.end() || it->second.base != a.base || it->second.count != a.count)
            it = c.slots.insert_or_assign(r, copyFields(c, a)).first;
        const Slot& s = it->second;
        table->fields = c.fields.data() + s.first;
        table->count = s.count;
        table->named = s.named;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace zqektgen
