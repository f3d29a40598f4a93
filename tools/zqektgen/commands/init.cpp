// zqektgen init STATION INSTANCE [--scales]: the initial values of an
// instance's data items, one entry per array element.
#include "command.h"
#include "keptdata/initvalues.h"
#include "keptdata/keptdata.h"
#include "quote.h"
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

// An entry with its item's name and the value the kept tuning data holds
// at its address ("" when the project keeps none).
struct ShownEntry {
    InitEntry init;
    std::string item, kept;
};

// The item an element belongs to: the one of its address part 1 that starts
// last at or before it.
std::string itemAt(const std::vector<KeptValue>& items, unsigned addr1, unsigned addr2) {
    const KeptValue* best = nullptr;
    for (const KeptValue& k : items)
        if (k.addr1 == addr1 && k.addr2 <= addr2 && (!best || k.addr2 >= best->addr2)) best = &k;
    return best ? best->item : std::string();
}

void printEntries(const std::vector<ShownEntry>& entries, bool json, std::ostream& os) {
    if (json) os << "[";
    bool first = true;
    for (const ShownEntry& shown : entries) {
        const InitEntry& e = shown.init;
        const IEdalItemInit& x = e.entry;
        const std::size_t size = std::min<std::size_t>(x.elemSize, sizeof x.value + sizeof x.reserved3);
        std::string value = valueText(x.dataType, x.value, size);
        if (json) {
            os << (first ? "" : ",") << "{\"addr1\":" << unsigned(x.addr1) << ",\"addr2\":" << x.addr2
               << ",\"type\":" << unsigned(x.dataType) << ",\"size\":" << unsigned(x.elemSize)
               << ",\"value\":" << jsonString(value) << ",\"hex\":" << jsonString(packedHex(x.value, size))
               << ",\"scale\":" << (e.scale ? "true" : "false") << ",\"item\":" << jsonString(shown.item)
               << ",\"kept\":" << (shown.kept.empty() ? "null" : jsonString(shown.kept)) << "}";
        } else {
            os << "address " << unsigned(x.addr1) << "," << x.addr2 << "  type " << unsigned(x.dataType)
               << "  size " << unsigned(x.elemSize) << "  value " << value << "  (" << packedHex(x.value, size)
               << ")" << (e.scale ? "  from scale" : "");
            if (!shown.item.empty()) os << "  item " << shown.item;
            if (!shown.kept.empty()) os << "  kept " << shown.kept;
            os << "\n";
        }
        first = false;
    }
    if (json) os << "]\n";
}

int runInit(Invocation& inv) {
    const bool scales = inv.has("--scales");
    const std::vector<std::string>& words = inv.args;
    if (words.size() != 2) {
        inv.err << "usage: zqektgen init STATION INSTANCE [--scales]\n";
        return kExitUsage;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    std::string station = words[0], instance = words[1];
    if (IEdalInstOpen(project.data(), station.data()) != 0) {
        IEdalInstClose();
        inv.err << "zqektgen: cannot open station " << quoteInput(station) << " of project " << quoteInput(project) << "\n";
        return kExitFailed;
    }
    unsigned short number = 0;
    std::vector<InitEntry> entries;
    bool ok = IEdalInstGetInstNo(instance.data(), &number) == 0 &&
              collectInitValues(number, instance.c_str(), scales, entries);
    std::vector<ShownEntry> shown;
    zqekteda::TuningData data;
    std::string why;
    const bool keeps = ok && zqekteda::readProjectTuningData(project, station, &data, &why);
    const std::vector<KeptValue> items = keeps ? keptValues(data, instance) : std::vector<KeptValue>{};
    for (const InitEntry& e : entries) {
        const IEdalItemInit& x = e.entry;
        shown.push_back({e, itemAt(items, x.addr1, x.addr2),
                         keeps ? keptValueAt(data, instance, x.addr1, x.addr2, x.dataType, x.elemSize) : ""});
    }
    IEdalInstClose();
    if (!ok) {
        inv.err << "zqektgen: no instance " << quoteInput(instance) << " in station " << quoteInput(station) << "\n";
        return kExitFailed;
    }
    printEntries(shown, inv.json, inv.out);
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("init", "init STATION INSTANCE [--scales]",
           "Prints the initial values of INSTANCE's data items: one entry per array\n"
           "element with its address (part 1, part 2), type, size and value (decoded and\n"
           "as hex). --scales adds the values derived from the scale ranges, computed\n"
           "from the instance's own initial values of SH, SL, MSH, ... (0 where it has\n"
           "none). Each entry names its item and the value the station's kept tuning data\n"
           "holds there (tuning apply changes it). --json prints a list of {addr1, addr2,\n"
           "type, size, value, hex, scale, item, kept}.\n"
           "Exit 1 when the station or instance is not found, 2 on bad usage.",
           zqtool::runInit, "--scales");
