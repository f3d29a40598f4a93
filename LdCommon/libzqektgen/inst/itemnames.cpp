#include "inst/itemnames.h"

#include "frame/context.h"

#include <cstring>
#include <new>
#include <vector>

namespace zqektgen {

namespace {

static_assert(rec::kNameSize == sizeof(uint64_t), "a name field is one 64-bit word");
static_assert(rec::kItemName == 0 && rec::kSItemName == 0 && rec::kTermName == 0,
              "every list holds its name at the start of an entry");

constexpr int kLists = 3;

struct Part {
    bool copied = false;
    const uint8_t* base = nullptr;  // the array the fields were copied from
    int32_t count = 0;
    int32_t named = 0;
    size_t first = 0;  // position of the first field in Tables::fields
};

struct Slot {
    const InstPointTbl* record = nullptr;  // null: a free slot
    Part parts[kLists];
};

// Open addressing on the record's address: one probe is one cache line in
// the common case, where a node-based map costs two misses.
struct Tables {
    uint32_t generation = 0;
    const uint8_t* names = nullptr;
    std::vector<Slot> slots;  // a power of two in size, at most half full
    size_t used = 0;
    std::vector<uint64_t> fields;
};

Tables& tables() {
    static Tables t;
    return t;
}

// Keyed on the instance list it was filled under, like the number index: a
// new list (another open, a close) empties it, as records may then move.
void keepCurrent(Tables& t, const StationContext& ctx) {
    if (t.generation == ctx.listGeneration && t.names == ctx.instNames) return;
    t.slots.clear();
    t.used = 0;
    t.fields.clear();
    t.generation = ctx.listGeneration;
    t.names = ctx.instNames;
}

rec::EntryArray entries(const InstPointTbl* r, int list) {
    switch (static_cast<NameList>(list)) {
    case NameList::DataItems:
        return rec::dataItems(r);
    case NameList::SItems:
        return rec::sItems(r);
    case NameList::Terminals:
        break;
    }
    return rec::terminals(r);
}

size_t home(const InstPointTbl* r, size_t mask) {
    uint64_t h = reinterpret_cast<uintptr_t>(r);
    h ^= h >> 29;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & mask;
}

Slot* probe(std::vector<Slot>& slots, const InstPointTbl* r) {
    const size_t mask = slots.size() - 1;
    for (size_t i = home(r, mask);; i = (i + 1) & mask)
        if (slots[i].record == r || !slots[i].record) return &slots[i];
}

void grow(Tables& t) {
    std::vector<Slot> bigger(t.slots.empty() ? 1024 : t.slots.size() * 2);
    for (const Slot& s : t.slots)
        if (s.record) *probe(bigger, s.record) = s;
    t.slots.swap(bigger);
}

Part copyFields(Tables& t, const rec::EntryArray& a) {
    Part p{true, a.base, a.count, 0, t.fields.size()};
    for (int32_t i = 0; i < a.count; ++i) {
        const uint8_t* field = a.at(i);
        uint64_t word;
        std::memcpy(&word, field, sizeof word);
        t.fields.push_back(word);
        if (field[0] != '\0' && field[0] != ' ') ++p.named;
    }
    return p;
}

bool current(const Part& p, const rec::EntryArray& a) {
    return p.copied && p.base == a.base && p.count == a.count;
}

}  // namespace

bool nameTable(const InstPointTbl* r, NameList list, NameTable* table) {
    if (!r || !table) return false;
    Tables& t = tables();
    keepCurrent(t, stationContext());
    const int l = static_cast<int>(list);
    const rec::EntryArray a = entries(r, l);
    try {
        if (2 * (t.used + 1) > t.slots.size()) grow(t);
        Slot* s = probe(t.slots, r);
        if (!s->record) {
            *s = Slot{};
            s->record = r;
            ++t.used;
        }
        // Each list is copied when first asked for (a record is often
        // asked about one list only), and again if its array moved or
        // changed its count.
        if (!current(s->parts[l], a)) s->parts[l] = copyFields(t, a);
        const Part& p = s->parts[l];
        table->fields = t.fields.data() + p.first;
        table->count = p.count;
        table->named = p.named;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace zqektgen
