// zqektgen init STATION INSTANCE [--scales]: the initial values of an
// instance's data items, one entry per array element.
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "stationcheck.h"
#include "values.h"

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace zqtool {
namespace {

struct InitEntry {
    IEdalItemInit entry;
    bool scale;   // derived from the scale ranges
};

// The scale ranges the scale-derived values are computed from: the
// instance's own initial values of the items named like the fields (SH,
// SL, MSH1, ...), 0 where the instance has none.
IEdalItemInitSHSL scalesOf(const char* instance, const std::vector<InitEntry>& plain) {
    IEdalItemInitSHSL s{};
    struct Field { const char* name; float* value; };
    const Field fields[] = {
        {"SH", &s.SH}, {"SL", &s.SL}, {"MSH", &s.MSH}, {"MSL", &s.MSL}, {"SSH", &s.SSH},
        {"SSL", &s.SSL}, {"DSH", &s.DSH}, {"DSL", &s.DSL}, {"SRH1", &s.SRH1}, {"SRL1", &s.SRL1},
        {"SRH2", &s.SRH2}, {"SRL2", &s.SRL2}, {"F1SH", &s.F1SH}, {"F1SL", &s.F1SL},
        {"F2SH", &s.F2SH}, {"F2SL", &s.F2SL}};
    for (const Field& f : fields) {
        std::string name = instance, item = f.name;
        unsigned short part1 = 0, part2 = 0;
        if (IEdalInstGetDItemAddress(name.data(), item.data(), &part1, &part2) != 0) continue;
        for (const InitEntry& e : plain) {
            if (e.entry.addr1 != (part1 & 0xFF) || e.entry.addr2 != part2) continue;
            std::string text = valueText(e.entry.dataType, e.entry.value, e.entry.elemSize);
            *f.value = static_cast<float>(std::strtod(text.c_str(), nullptr));
        }
    }
    return s;
}

bool collect(unsigned short number, const char* instance, bool scales, std::vector<InitEntry>& out) {
    int count = 0;
    if (IEdalInstItemInitCount(number, &count) != 0) return false;
    std::vector<IEdalItemInit> entries(static_cast<std::size_t>(count) + 1);
    if (IEdalInstItemInit(number, &count, entries.data()) != 0) return false;
    for (int i = 0; i < count; ++i) out.push_back({entries[static_cast<std::size_t>(i)], false});
    if (!scales) return true;
    IEdalItemInitSHSL ranges = scalesOf(instance, out);
    if (IEdalInstItemInitSHSLCount(number, &count) != 0) return false;
    entries.assign(static_cast<std::size_t>(count) + 1, IEdalItemInit{});
    if (IEdalInstItemInitSHSL(number, &ranges, &count, entries.data()) != 0) return false;
    for (int i = 0; i < count; ++i) out.push_back({entries[static_cast<std::size_t>(i)], true});
    return true;
}

void printEntries(const std::vector<InitEntry>& entries, std::ostream& os) {
    for (const InitEntry& e : entries) {
        const IEdalItemInit& x = e.entry;
        const std::size_t size = std::min<std::size_t>(x.elemSize, sizeof x.value + sizeof x.reserved3);
        std::string value = valueText(x.dataType, x.value, size);
        os << "address " << unsigned(x.addr1) << "," << x.addr2 << "  type " << unsigned(x.dataType) << "  size "
           << unsigned(x.elemSize) << "  value " << value << "  (" << packedHex(x.value, size) << ")"
           << (e.scale ? "  from scale" : "") << "\n";
    }
}

nlohmann::json entriesJson(const std::vector<InitEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const InitEntry& e : entries) {
        const IEdalItemInit& x = e.entry;
        const std::size_t size = std::min<std::size_t>(x.elemSize, sizeof x.value + sizeof x.reserved3);
        list.push_back({{"addr1", x.addr1},
                        {"addr2", x.addr2},
                        {"type", x.dataType},
                        {"size", x.elemSize},
                        {"value", valueJson(x.dataType, x.value, size)},
                        {"hex", packedHex(x.value, size)},
                        {"scale", e.scale}});
    }
    return list;
}

int runInit(Invocation& inv) {
    const bool scales = inv.has("--scales");
    const std::vector<std::string>& words = inv.args;
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    std::string station = words[0], instance = words[1];
    if (int rc = IEdalInstOpen(project.data(), station.data())) {
        IEdalInstClose();
        return stationOpenFailed(inv, project, station, rc);
    }
    unsigned short number = 0;
    if (IEdalInstGetInstNo(instance.data(), &number) != 0) {
        const int code = noSuchInstance(inv, station, instance);
        IEdalInstClose();
        return code;
    }
    std::vector<InitEntry> entries;
    const bool ok = collect(number, instance.c_str(), scales, entries);
    IEdalInstClose();
    if (!ok)
        return fail(inv, kExitFailed, "the initial values of " + quoteInput(instance) + " cannot be read",
                    {{"station", station}, {"instance", instance}});
    if (inv.json)
        writeJson(inv, {{"station", station}, {"instance", instance}, {"entries", entriesJson(entries)}});
    else
        printEntries(entries, inv.out);
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("init", "init STATION INSTANCE [--scales]",
           "Prints the initial values of INSTANCE's data items: one entry per array\n"
           "element with its address (part 1, part 2), type, size and value (decoded and\n"
           "as hex). --scales adds the values derived from the scale ranges, computed\n"
           "from the instance's own initial values of SH, SL, MSH, ... (0 where it has\n"
           "none). --json prints {station, instance, entries: [{addr1, addr2, type, size,\n"
           "value, hex, scale}]}, value a number for a numeric type.\n"
           "Exit 1 when the values cannot be read, 2 on bad usage or a station or\n"
           "instance that does not exist.",
           zqtool::runInit, "--scales");
