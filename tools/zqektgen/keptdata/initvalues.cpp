/*
 * Reads an instance's initial values in up to two passes. The first appends the plain entries; the
 * second, run only when scales is set, picks the scale ranges out of them and has the library
 * derive further entries. Each pass asks for the count before it sizes its array.
 */
#include "keptdata/initvalues.h"
#include "values.h"

#include <cstdlib>
#include <string>

namespace zqtool {
namespace {

// The scale ranges the scale-derived values are computed from: the
// instance's own initial values of the items named like the fields (SH,
// SL, MSH1, ...), 0 where the instance has none.
IEdalItemInitSHSL scalesOf(const char* instance, const std::vector<InitEntry>& plain) {
    IEdalItemInitSHSL s{};
    struct Field {
        const char* name;
        float* value;
    };
    const Field fields[] = {
        {"SH", &s.SH},     {"SL", &s.SL},     {"MSH", &s.MSH},   {"MSL", &s.MSL},
        {"SSH", &s.SSH},   {"SSL", &s.SSL},   {"DSH", &s.DSH},   {"DSL", &s.DSL},
        {"SRH1", &s.SRH1}, {"SRL1", &s.SRL1}, {"SRH2", &s.SRH2}, {"SRL2", &s.SRL2},
        {"F1SH", &s.F1SH}, {"F1SL", &s.F1SL}, {"F2SH", &s.F2SH}, {"F2SL", &s.F2SL}};
    for (const Field& f : fields) {
        std::string name = instance, item = f.name;
        unsigned short part1 = 0, part2 = 0;
        if (IEdalInstGetDItemAddress(name.data(), item.data(), &part1, &part2) != 0) continue;
        for (const InitEntry& e : plain) {
            // The high byte of part 1 is masked off before comparing: 0x0105 matches an entry
            // whose addr1 is 5.
            if (e.entry.addr1 != (part1 & 0xFF) || e.entry.addr2 != part2) continue;
            std::string text = valueText(e.entry.dataType, e.entry.value, e.entry.elemSize);
            *f.value = static_cast<float>(std::strtod(text.c_str(), nullptr));
        }
    }
    return s;
}

}  // namespace

bool collectInitValues(unsigned short number, const char* instance, bool scales,
                       std::vector<InitEntry>& out) {
    int count = 0;
    if (IEdalInstItemInitCount(number, &count) != 0) return false;
    // The spare element keeps data() pointing at real storage when the count is 0.
    std::vector<IEdalItemInit> entries(static_cast<std::size_t>(count) + 1);
    if (IEdalInstItemInit(number, &count, entries.data()) != 0) return false;
    for (int i = 0; i < count; ++i) out.push_back({entries[static_cast<std::size_t>(i)], false});
    if (!scales) return true;
    // Searches everything in out, so the plain entries must already be there and out should come
    // in empty. A failure after this point returns false with the plain entries left in out.
    IEdalItemInitSHSL ranges = scalesOf(instance, out);
    if (IEdalInstItemInitSHSLCount(number, &count) != 0) return false;
    entries.assign(static_cast<std::size_t>(count) + 1, IEdalItemInit{});
    if (IEdalInstItemInitSHSL(number, &ranges, &count, entries.data()) != 0) return false;
    for (int i = 0; i < count; ++i) out.push_back({entries[static_cast<std::size_t>(i)], true});
    return true;
}

}  // namespace zqtool
