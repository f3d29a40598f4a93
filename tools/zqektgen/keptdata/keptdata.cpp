/*
 * Builds, changes and reads a station's tuning data, held per instance as byte areas keyed by
 * address part 1, with part 2 as the offset inside. initialTuningData sizes the areas from the
 * item shapes and lays the initial values into them. findTuningSet picks one set out of a list
 * text, and applyTuningSet checks that set against the areas before the library's setter gets
 * them. keptValues and keptBytesAt read the bytes back by item or by address.
 */
#include "keptdata/keptdata.h"
#include "keptdata/initvalues.h"
#include "keptdata/tuningvalues.h"
#include "instanceview.h"
#include "values.h"

#include <zqektgen/frame.h>
#include <zqektgen/text.h>
#include <zqektgen/tuning.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace zqtool {

namespace {

// The bytes an item's elements span from its address part 2.
size_t itemExtent(const ItemView& item) {
    // A dimension of 0 or 1 counts as one element. With addr2 8, dim1 3, dim2 0 and elemSize 4 the
    // extent is 8 + 3 * 4 = 20.
    const size_t elements =
        size_t(item.dim1 > 1 ? item.dim1 : 1) * size_t(item.dim2 > 1 ? item.dim2 : 1);
    return item.addr2 + elements * (item.cnct.elemSize > 1 ? item.cnct.elemSize : 1u);
}

zqekteda::TuningInstance initialInstance(const std::string& name, unsigned short number) {
    zqekteda::TuningInstance out;
    out.name = name;
    out.number = number;
    std::vector<ItemView> items;
    collectItemShapes(name, items);
    std::map<uint8_t, size_t> sizes;
    for (const ItemView& item : items) {
        // Each area grows to the furthest end of its items, up to kTuningAreaMax: ends at 12 and
        // 20 give 20 bytes.
        size_t& size = sizes[item.cnct.addr1];
        size = std::min(std::max(size, itemExtent(item)), zqekteda::kTuningAreaMax);
    }
    for (const auto& [addr1, size] : sizes)
        out.areas.push_back({addr1, std::vector<uint8_t>(size, 0)});
    std::vector<InitEntry> init;
    // When the initial values are refused, the instance is still returned, with its areas all
    // zero.
    if (!collectInitValues(number, name.c_str(), true, init)) return out;
    for (const InitEntry& e : init) {
        const IEdalItemInit& x = e.entry;
        auto area = std::find_if(out.areas.begin(), out.areas.end(),
                                 [&](const zqekteda::TuningArea& a) { return a.addr1 == x.addr1; });
        const size_t size = std::min<size_t>(x.elemSize, sizeof x.value + sizeof x.reserved3);
        // An entry without an area, or one that would run past its end, is skipped. In a 20-byte
        // area 4 bytes fit at addr2 16 but not at 18.
        if (area == out.areas.end() || x.addr2 + size > area->bytes.size()) continue;
        std::copy(x.value, x.value + size, area->bytes.begin() + x.addr2);
    }
    return out;
}

zqekteda::TuningArea* areaOf(zqekteda::TuningInstance& inst, int addr1) {
    for (zqekteda::TuningArea& a : inst.areas)
        if (a.addr1 == addr1) return &a;
    return nullptr;
}

// Field n of a record (1-based), as the library's reader cuts it; "" when absent.
std::string field(const char* record, int n) {
    std::string text(record);
    char* out = nullptr;
    std::string result;
    if (K_GetFieldByNoToAlloc(text.data(), &out, n) && out) result = out;
    std::free(out);
    return result;
}

}  // namespace

// station is only stored as the name; the instances come from whatever station the library has
// open.
zqekteda::TuningData initialTuningData(const std::string& station) {
    zqekteda::TuningData data;
    data.station = station;
    // The counter is wider than an instance number so that it can pass 0xFFFF and end the loop.
    for (unsigned number = 0; number <= 0xFFFF; ++number) {
        char name[9] = {};
        if (IEdalInstGetInstName(static_cast<unsigned short>(number), name) != 0) continue;
        data.instances.push_back(initialInstance(name, static_cast<unsigned short>(number)));
    }
    return data;
}

// The first matching record wins, and out is left alone when there is none. Each record is an
// allocation of its own, freed on every way out of the loop.
bool findTuningSet(const std::string& listText, const std::string& setName, TuningSetRecord* out) {
    std::string text = listText;
    char* at = text.data();
    for (;;) {
        char* record = nullptr;
        char* next = K_GetRecordToAlloc(at, &record);
        if (!next || !record) {
            std::free(record);
            return false;
        }
        // A record whose first field is empty is passed over even if its name in field 5 matches.
        const bool taken = !field(record, 1).empty() && field(record, 5) == setName;
        if (taken) {
            *out = {setName, field(record, 7), field(record, 8)};
            std::free(record);
            return true;
        }
        std::free(record);
        at = next;
    }
}

// An empty result means success. The setter runs only when no entry has a fault, so one bad item
// keeps the whole set from being applied, and the faults of all checked entries come back
// together.
std::vector<ValueFault> applyTuningSet(const std::string& listText, const TuningSetRecord& set,
                                       zqekteda::TuningData& data) {
    std::vector<ValueFault> faults;
    zqekteda::TuningInstance* inst = zqekteda::findTuningInstance(data, set.instance);
    if (!inst) return {{"", "no instance " + set.instance + " in the kept data"}};
    TuningPairs pairs;
    if (!divideTuningPairs(set.values, pairs))
        return {{"", "the parameter text cannot be divided"}};
    std::vector<IEdalTpfxTbl> table(pairs.entries.size());
    std::string instance = set.instance;
    IEdalInstItemMpar(instance.data(), pairs.entries.data(), table.data());
    // The last table element is left out of the check. Writing i + 1 also keeps an empty table
    // from wrapping round, as size() - 1 would.
    for (size_t i = 0; i + 1 < table.size(); ++i) {
        const IEdalTpfxTbl& e = table[i];
        const std::string item = pairs.entries[i].name ? pairs.entries[i].name : "";
        if (e.status != IEDAL_TPFX_DONE) {
            faults.push_back({item, tuningStatusText(e.status)});
            continue;
        }
        zqekteda::TuningArea* area =
            e.addr1 >= 0 && e.addr1 <= 0xFF ? areaOf(*inst, e.addr1) : nullptr;
        // The signs are tested before the casts, because an offset of -4 with size 8 would wrap
        // round to 4 and pass the range test.
        if (!area || e.offset < 0 || e.size < 0 ||
            size_t(e.offset) + size_t(e.size) > area->bytes.size())
            faults.push_back({item, "its address lies outside the kept data"});
    }
    if (!faults.empty()) return faults;
    // Indexed by address part 1 itself: an area for each part the instance has.
    std::vector<char*> buffers(256, nullptr);
    // The pointers lead into the areas' own bytes, not to copies, so the vectors must not be
    // resized before the setter returns.
    for (zqekteda::TuningArea& a : inst->areas)
        buffers[a.addr1] = reinterpret_cast<char*>(a.bytes.data());
    std::string list = listText, name = set.name;
    if (IEdalInstSetTuningData(list.data(), name.data(), instance.data(), 1, buffers.data()) != 0)
        return {{"", "the tuning-data setter failed"}};
    return {};
}

std::vector<KeptValue> keptValues(zqekteda::TuningData& data, const std::string& instance) {
    std::vector<KeptValue> out;
    zqekteda::TuningInstance* inst = zqekteda::findTuningInstance(data, instance);
    std::vector<ItemView> items;
    if (inst) collectItemShapes(instance, items);
    for (const ItemView& item : items) {
        // inst cannot be null here, since items stays empty without it.
        const zqekteda::TuningArea* area = areaOf(*inst, item.cnct.addr1);
        const size_t size = item.cnct.elemSize;
        KeptValue v{item.name, "-", item.cnct.addr1, item.cnct.addr2, item.cnct.dataType, {}};
        // Only the first element of an array is taken. An item that has no area or does not fit
        // keeps "-" and empty bytes.
        if (area && size && item.cnct.addr2 + size <= area->bytes.size()) {
            v.bytes.assign(area->bytes.begin() + item.cnct.addr2,
                           area->bytes.begin() + item.cnct.addr2 + size);
            v.value = valueText(item.cnct.dataType, v.bytes.data(), size);
        }
        out.push_back(std::move(v));
    }
    return out;
}

// An unknown instance gives the same empty vector as an address that is not kept.
std::vector<uint8_t> keptBytesAt(zqekteda::TuningData& data, const std::string& instance,
                                 unsigned addr1, unsigned addr2, size_t size) {
    const zqekteda::TuningInstance* inst = zqekteda::findTuningInstance(data, instance);
    return inst ? keptBytesAt(*inst, addr1, addr2, size) : std::vector<uint8_t>{};
}

// The whole range must lie inside the area, else nothing is returned: 4 bytes at addr2 8 of a
// 10-byte area give an empty vector, not the 2 that are there. A size of 0 gives an empty one too.
std::vector<uint8_t> keptBytesAt(const zqekteda::TuningInstance& inst, unsigned addr1,
                                 unsigned addr2, size_t size) {
    for (const zqekteda::TuningArea& area : inst.areas) {
        if (area.addr1 != static_cast<int>(addr1)) continue;
        if (!size || addr2 + size > area.bytes.size()) return {};
        return std::vector<uint8_t>(area.bytes.begin() + addr2, area.bytes.begin() + addr2 + size);
    }
    return {};
}

}  // namespace zqtool
