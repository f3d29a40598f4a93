// zqektgen tuning STATION INSTANCE PAIRS: what the tuning-parameter lookup
// makes of a list of name=value pairs for one instance.
#include "command.h"
#include "jsonout.h"
#include "keptdata/tuningvalues.h"
#include "quote.h"
#include "stationcheck.h"
#include "values.h"

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>
#include <zqektgen/text.h>
#include <zqektgen/tuning.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace zqtool {
namespace {

bool convertedEntry(const IEdalTpfxTbl& e) {
    return e.status == IEDAL_TPFX_DONE || e.status == IEDAL_TPFX_NOT_TUNABLE;
}

nlohmann::json entryJson(const IEdalTpfxTbl& e) {
    nlohmann::json j = {
        {"name", e.name},   {"status", e.status},        {"meaning", tuningStatusText(e.status)},
        {"addr1", e.addr1}, {"offset", e.offset},        {"type", e.type},
        {"size", e.size},   {"tunable", e.tuneFlag != 0}};
    if (convertedEntry(e))
        j["value"] = valueJson(e.type, reinterpret_cast<const uint8_t*>(e.value), sizeof e.value);
    return j;
}

// A list that converts nothing is no request: no pair at all, or a pair
// without a name.
std::string pairListFault(const TuningPairs& pairs) {
    if (pairs.entries.size() <= 1) return "the pair list names no pair";
    for (std::size_t i = 0; i + 1 < pairs.entries.size(); ++i) {
        const ENG_FREEF& e = pairs.entries[i];
        if (!e.name || !*e.name) return "pair " + std::to_string(i + 1) + " has no name";
    }
    return {};
}

void printEntry(const IEdalTpfxTbl& e, std::ostream& os) {
    const auto* value = reinterpret_cast<const uint8_t*>(e.value);
    const bool converted = convertedEntry(e);
    os << showInput(std::string(e.name, strnlen(e.name, sizeof e.name))) << "  status " << e.status
       << " (" << tuningStatusText(e.status) << ")";
    if (e.status != IEDAL_TPFX_BAD_ITEM && e.status != IEDAL_TPFX_NO_INSTANCE)
        os << "  address " << e.addr1 << "," << e.offset << "  type " << e.type << "  size "
           << e.size;
    if (converted) os << "  value " << valueText(e.type, value, sizeof e.value);
    os << "\n";
}

int runTuning(Invocation& inv) {
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    std::string station = inv.args[0], instance = inv.args[1];
    TuningPairs pairs;
    if (inv.args[2].find_first_not_of(" \t") == std::string::npos)
        return fail(inv, kExitUsage,
                    "tuning: the pair list is empty (pairs: NAME=VALUE,NAME=VALUE)");
    if (!divideTuningPairs(inv.args[2], pairs))
        return fail(
            inv, kExitUsage,
            "tuning: the pair list " + quoteInput(inv.args[2]) + " cannot be divided into pairs");
    if (std::string why = pairListFault(pairs); !why.empty())
        return fail(inv, kExitUsage, "tuning: " + why + " (pairs: NAME=VALUE,NAME=VALUE)",
                    {{"pairs", inv.args[2]}});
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
    std::vector<IEdalTpfxTbl> table(pairs.entries.size());
    const int rc = IEdalInstItemTpfx(number, pairs.entries.data(), table.data());
    IEdalInstClose();
    if (rc != 0)
        return fail(inv, kExitFailed,
                    "tuning: the items of " + quoteInput(instance) + " cannot be resolved",
                    {{"station", station}, {"instance", instance}});
    bool allDone = true;
    nlohmann::json entries = nlohmann::json::array();
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        if (inv.json)
            entries.push_back(entryJson(table[i]));
        else
            printEntry(table[i], inv.out);
        allDone = allDone && table[i].status == IEDAL_TPFX_DONE;
    }
    if (inv.json)
        writeJson(inv, {{"station", station}, {"instance", instance}, {"entries", entries}});
    return allDone ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("tuning", "tuning STATION INSTANCE PAIRS",
           "Resolves a list of tuning pairs ('SV=50.0,MV=12.5') against the data items of\n"
           "INSTANCE and prints for each entry its status, its address (address part 1,\n"
           "byte offset), type and size, and the converted value. --json prints\n"
           "{station, instance, entries:[{name, status, meaning, addr1, offset, type,\n"
           "size, tunable, value}]}, value a number for a numeric item. Exit 0 when\n"
           "every entry converts to a tunable item, 1 otherwise, 2 on bad usage, an\n"
           "empty or malformed pair list, or a station or instance that does not exist.",
           zqtool::runTuning);
