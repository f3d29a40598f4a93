// zqektgen init STATION INSTANCE [--scales]: the initial values of an
// instance's data items, one entry per array element, with the values the
// station's kept tuning data holds there.
#include "command.h"
#include "jsonout.h"
#include "keptdata/initvalues.h"
#include "keptdata/keptdata.h"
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

// An entry with its item's name and the value the kept tuning data holds
// at its address ("" when the project keeps none).
struct ShownEntry {
    InitEntry init;
    // Empty when itemAt finds no item; the plain output then leaves the column out, while the JSON
    // gives an empty string.
    std::string item;
    std::vector<uint8_t> kept;
};

// The item an element belongs to: the one of its address part 1 that starts
// last at or before it.
std::string itemAt(const std::vector<KeptValue>& items, unsigned addr1, unsigned addr2) {
    const KeptValue* best = nullptr;
    // The list needs no order, as the whole of it is scanned. With items starting at 0, 8 and 20
    // in the same part 1, address 12 belongs to the one at 8. Of two items with the same start the
    // later in the list wins, because of >=. No item end is checked, so an address beyond the last
    // start still gets the last item.
    for (const KeptValue& k : items)
        if (k.addr1 == addr1 && k.addr2 <= addr2 && (!best || k.addr2 >= best->addr2)) best = &k;
    return best ? best->item : std::string();
}

// Writes one line per entry; item and kept value appear only where there is one.
void printEntries(const std::vector<ShownEntry>& entries, std::ostream& os) {
    for (const ShownEntry& shown : entries) {
        const InitEntry& e = shown.init;
        const IEdalItemInit& x = e.entry;
        // A long value runs on from value into reserved3, so the two together are the most that
        // may be read. The cap keeps a larger elemSize from reading beyond them; the size column
        // still shows elemSize itself.
        const std::size_t size =
            std::min<std::size_t>(x.elemSize, sizeof x.value + sizeof x.reserved3);
        std::string value = valueText(x.dataType, x.value, size);
        // The casts make these fields print as numbers; a field of a character-sized type would
        // otherwise come out as a character.
        os << "address " << unsigned(x.addr1) << "," << x.addr2 << "  type " << unsigned(x.dataType)
           << "  size " << unsigned(x.elemSize) << "  value " << value << "  ("
           << packedHex(x.value, size) << ")" << (e.scale ? "  from scale" : "");
        if (!shown.item.empty()) os << "  item " << shown.item;
        if (!shown.kept.empty())
            os << "  kept " << valueText(x.dataType, shown.kept.data(), shown.kept.size());
        os << "\n";
    }
}

// Builds the same view as printEntries, but every entry has every key, so a reader need not test
// for missing ones.
nlohmann::json entriesJson(const std::vector<ShownEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const ShownEntry& shown : entries) {
        const InitEntry& e = shown.init;
        const IEdalItemInit& x = e.entry;
        // The same cap as in printEntries; the two must stay equal or the outputs would show
        // different bytes for one entry.
        const std::size_t size =
            std::min<std::size_t>(x.elemSize, sizeof x.value + sizeof x.reserved3);
        // kept is null when the project keeps nothing at the address, which tells it apart from a
        // kept value of 0.
        list.push_back({{"addr1", x.addr1},
                        {"addr2", x.addr2},
                        {"type", x.dataType},
                        {"size", x.elemSize},
                        {"value", valueJson(x.dataType, x.value, size)},
                        {"hex", packedHex(x.value, size)},
                        {"scale", e.scale},
                        {"item", shown.item},
                        {"kept", shown.kept.empty() ? nlohmann::json()
                                                    : valueJson(x.dataType, shown.kept.data(),
                                                                shown.kept.size())}});
    }
    return list;
}

// The entries with their items and kept values, on the open station.
std::vector<ShownEntry> withKeptValues(const std::string& project, const std::string& station,
                                       const std::string& instance,
                                       const std::vector<InitEntry>& entries) {
    zqekteda::TuningData data;
    std::string why;
    // Tuning data that cannot be read is no error for this command: the entries are still shown,
    // with item and kept value empty, and the reason is not passed on.
    const bool keeps = zqekteda::readProjectTuningData(project, station, &data, &why);
    const std::vector<KeptValue> items =
        keeps ? keptValues(data, instance) : std::vector<KeptValue>{};
    std::vector<ShownEntry> shown;
    for (const InitEntry& e : entries) {
        const IEdalItemInit& x = e.entry;
        // The item is found by the nearest start, but the kept bytes are asked for at the
        // element's own address and size, so an entry may name an item and still have no kept
        // value.
        shown.push_back({e, itemAt(items, x.addr1, x.addr2),
                         keeps ? keptBytesAt(data, instance, x.addr1, x.addr2, x.elemSize)
                               : std::vector<uint8_t>{}});
    }
    return shown;
}

int runInit(Invocation& inv) {
    const bool scales = inv.has("--scales");
    const std::vector<std::string>& words = inv.args;
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    // Copies, because the library calls below take writable character pointers.
    std::string station = words[0], instance = words[1];
    // A failed open is also followed by IEdalInstClose, before the failure is reported.
    if (int rc = IEdalInstOpen(project.data(), station.data())) {
        IEdalInstClose();
        return stationOpenFailed(inv, project, station, rc);
    }
    unsigned short number = 0;
    // The number is looked up in the station just opened. noSuchInstance is called while that
    // station is still open, and its exit code is held until after the close.
    if (IEdalInstGetInstNo(instance.data(), &number) != 0) {
        const int code = noSuchInstance(inv, station, instance);
        IEdalInstClose();
        return code;
    }
    std::vector<InitEntry> entries;
    // The entries are collected by instance number and name. withKeptValues then runs only if that
    // succeeded, and still before the close.
    const bool ok = collectInitValues(number, instance.c_str(), scales, entries);
    const std::vector<ShownEntry> shown =
        ok ? withKeptValues(project, station, instance, entries) : std::vector<ShownEntry>{};
    // One close serves success and failure, which is why ok is tested only below it. Printing
    // needs nothing but the copies in shown.
    IEdalInstClose();
    if (!ok)
        return fail(inv, kExitFailed,
                    "the initial values of " + quoteInput(instance) + " cannot be read",
                    {{"station", station}, {"instance", instance}});
    if (inv.json)
        writeJson(inv,
                  {{"station", station}, {"instance", instance}, {"entries", entriesJson(shown)}});
    else
        printEntries(shown, inv.out);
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
           "holds there (tuning apply changes it). --json prints {station, instance,\n"
           "entries: [{addr1, addr2, type, size, value, hex, scale, item, kept}]}, value a\n"
           "number for a numeric type.\n"
           "Exit 1 when the values cannot be read, 2 on bad usage or a station or\n"
           "instance that does not exist.",
           zqtool::runInit, "--scales");
