// zqektgen init STATION INSTANCE [--scales]: the initial values of an
// instance's data items, one entry per array element.
#include "command.h"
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

// Collects the initial values of one instance's data items and prints them as text lines or a JSON
// list. The plain entries are read first; with --scales their values are turned back into scale
// ranges, which the library uses to compute further entries appended after them. All library calls
// for the instance happen between opening and closing the station, and printing works on the
// collected copies afterwards. The scale flag on an entry records which of the two passes produced
// it.
struct InitEntry {
    IEdalItemInit entry;
    bool scale;   // derived from the scale ranges
};

// The scale ranges the scale-derived values are computed from: the
// instance's own initial values of the items named like the fields (SH,
// SL, MSH1, ...), 0 where the instance has none.
IEdalItemInitSHSL scalesOf(const char* instance, const std::vector<InitEntry>& plain) {
    // Zero-filling supplies the 0 used for a range the instance does not have.
    IEdalItemInitSHSL s{};
    // Pairs an item name with the member of s it fills. The pointers refer to the local s and are
    // used only before it is returned.
    struct Field { const char* name; float* value; };
    const Field fields[] = {
        {"SH", &s.SH}, {"SL", &s.SL}, {"MSH", &s.MSH}, {"MSL", &s.MSL}, {"SSH", &s.SSH},
        {"SSL", &s.SSL}, {"DSH", &s.DSH}, {"DSL", &s.DSL}, {"SRH1", &s.SRH1}, {"SRL1", &s.SRL1},
        {"SRH2", &s.SRH2}, {"SRL2", &s.SRL2}, {"F1SH", &s.F1SH}, {"F1SL", &s.F1SL},
        {"F2SH", &s.F2SH}, {"F2SL", &s.F2SL}};
    for (const Field& f : fields) {
        std::string name = instance, item = f.name;
        unsigned short part1 = 0, part2 = 0;
        // An item name the instance does not know is skipped, leaving its range at 0.
        if (IEdalInstGetDItemAddress(name.data(), item.data(), &part1, &part2) != 0) continue;
        for (const InitEntry& e : plain) {
            // Only the low byte of part 1 is compared, so a part1 of 0x0105 matches an entry whose
            // addr1 is 5. Part 2 must match in full.
            if (e.entry.addr1 != (part1 & 0xFF) || e.entry.addr2 != part2) continue;
            // The value goes through the same text decoding as the printed output and is then
            // parsed back, so the data type need not be handled here. Text that does not start
            // with a number gives 0.
            std::string text = valueText(e.entry.dataType, e.entry.value, e.entry.elemSize);
            *f.value = static_cast<float>(std::strtod(text.c_str(), nullptr));
        }
    }
    return s;
}

// Appends the plain entries to out and, when asked, the scale-derived ones. Each pass asks for a
// count, sizes the buffer and then fills it. False means a library call failed; out may already
// hold the plain entries then, so the caller must not print it.
bool collect(unsigned short number, const char* instance, bool scales, std::vector<InitEntry>& out) {
    int count = 0;
    if (IEdalInstItemInitCount(number, &count) != 0) return false;
    // One spare element keeps data() pointing at real storage even when the count is 0.
    std::vector<IEdalItemInit> entries(static_cast<std::size_t>(count) + 1);
    if (IEdalInstItemInit(number, &count, entries.data()) != 0) return false;
    for (int i = 0; i < count; ++i) out.push_back({entries[static_cast<std::size_t>(i)], false});
    if (!scales) return true;
    // Must run while out holds only the plain entries, since the ranges are taken from the
    // instance's own values and not from derived ones.
    IEdalItemInitSHSL ranges = scalesOf(instance, out);
    if (IEdalInstItemInitSHSLCount(number, &count) != 0) return false;
    // assign both resizes the buffer for the second count and clears what the first pass left in
    // it.
    entries.assign(static_cast<std::size_t>(count) + 1, IEdalItemInit{});
    if (IEdalInstItemInitSHSL(number, &ranges, &count, entries.data()) != 0) return false;
    for (int i = 0; i < count; ++i) out.push_back({entries[static_cast<std::size_t>(i)], true});
    return true;
}

void printEntries(const std::vector<InitEntry>& entries, bool json, std::ostream& os) {
    if (json) os << "[";
    bool first = true;
    for (const InitEntry& e : entries) {
        const IEdalItemInit& x = e.entry;
        // The size is capped at value plus reserved3, so decoding and the hex dump stay inside
        // those two fields. The size printed is still the entry's own elemSize.
        const std::size_t size = std::min<std::size_t>(x.elemSize, sizeof x.value + sizeof x.reserved3);
        std::string value = valueText(x.dataType, x.value, size);
        if (json) {
            // The unsigned casts make the small fields print as numbers, since a character-sized
            // field would otherwise come out as a character.
            os << (first ? "" : ",") << "{\"addr1\":" << unsigned(x.addr1) << ",\"addr2\":" << x.addr2
               << ",\"type\":" << unsigned(x.dataType) << ",\"size\":" << unsigned(x.elemSize)
               << ",\"value\":" << jsonString(value) << ",\"hex\":" << jsonString(packedHex(x.value, size))
               << ",\"scale\":" << (e.scale ? "true" : "false") << "}";
        } else {
            os << "address " << unsigned(x.addr1) << "," << x.addr2 << "  type " << unsigned(x.dataType)
               << "  size " << unsigned(x.elemSize) << "  value " << value << "  (" << packedHex(x.value, size)
               << ")" << (e.scale ? "  from scale" : "") << "\n";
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
    // Copies, because the library calls take writable char pointers.
    std::string station = words[0], instance = words[1];
    if (IEdalInstOpen(project.data(), station.data()) != 0) {
        // The close is also called after a failed open, before the error is reported.
        IEdalInstClose();
        inv.err << "zqektgen: cannot open station " << quoteInput(station) << " of project " << quoteInput(project) << "\n";
        return kExitFailed;
    }
    unsigned short number = 0;
    std::vector<InitEntry> entries;
    // The number must be found before collect can use it; the short circuit skips collect when the
    // name lookup fails.
    bool ok = IEdalInstGetInstNo(instance.data(), &number) == 0 &&
              collect(number, instance.c_str(), scales, entries);
    // Runs for success and failure alike, which is why ok is tested only afterwards.
    IEdalInstClose();
    if (!ok) {
        inv.err << "zqektgen: no instance " << quoteInput(instance) << " in station " << quoteInput(station) << "\n";
        return kExitFailed;
    }
    printEntries(entries, inv.json, inv.out);
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("init", "init STATION INSTANCE [--scales]",
           "Prints the initial values of INSTANCE's data items: one entry per array\n"
           "element with its address (part 1, part 2), type, size and value (decoded and\n"
           "as hex). --scales adds the values derived from the scale ranges, computed\n"
           "from the instance's own initial values of SH, SL, MSH, ... (0 where it has\n"
           "none). --json prints a list of {addr1, addr2, type, size, value, hex, scale}.\n"
           "Exit 1 when the station or instance is not found, 2 on bad usage.",
           zqtool::runInit, "--scales");
