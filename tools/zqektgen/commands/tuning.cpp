// zqektgen tuning STATION INSTANCE PAIRS: what the tuning-parameter lookup
// makes of a list of name=value pairs for one instance.
#include "command.h"
#include "keptdata/tuningvalues.h"
#include "values.h"

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>
#include <zqektgen/text.h>
#include <zqektgen/tuning.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace zqtool {

int runTuningApply(Invocation& inv);   // tuning_apply.cpp

namespace {

void printEntry(const IEdalTpfxTbl& e, bool json, std::ostream& os, bool first) {
    const auto* value = reinterpret_cast<const uint8_t*>(e.value);
    const bool converted = e.status == IEDAL_TPFX_DONE || e.status == IEDAL_TPFX_NOT_TUNABLE;
    if (json) {
        os << (first ? "" : ",") << "{\"name\":" << jsonString(e.name) << ",\"status\":" << e.status
           << ",\"meaning\":" << jsonString(tuningStatusText(e.status)) << ",\"addr1\":" << e.addr1
           << ",\"offset\":" << e.offset << ",\"type\":" << e.type << ",\"size\":" << e.size
           << ",\"tunable\":" << (e.tuneFlag ? "true" : "false");
        if (converted) os << ",\"value\":" << jsonString(valueText(e.type, value, sizeof e.value));
        os << "}";
        return;
    }
    os << e.name << "  status " << e.status << " (" << tuningStatusText(e.status) << ")";
    if (e.status != IEDAL_TPFX_BAD_ITEM && e.status != IEDAL_TPFX_NO_INSTANCE)
        os << "  address " << e.addr1 << "," << e.offset << "  type " << e.type << "  size " << e.size;
    if (converted) os << "  value " << valueText(e.type, value, sizeof e.value);
    os << "\n";
}

int runTuning(Invocation& inv) {
    if (!inv.args.empty() && inv.args[0] == "apply" && inv.has("--list")) return runTuningApply(inv);
    if (inv.args.size() != 3) {
        inv.err << "usage: zqektgen tuning STATION INSTANCE PAIRS\n";
        return kExitUsage;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    std::string station = inv.args[0], instance = inv.args[1];
    TuningPairs pairs;
    if (!divideTuningPairs(inv.args[2], pairs)) {
        inv.err << "zqektgen: cannot divide the pair list\n";
        return kExitFailed;
    }
    if (IEdalInstOpen(project.data(), station.data()) != 0) {
        IEdalInstClose();
        inv.err << "zqektgen: cannot open station " << station << " of project " << project << "\n";
        return kExitFailed;
    }
    unsigned short number = 0;
    int rc = IEdalInstGetInstNo(instance.data(), &number);
    std::vector<IEdalTpfxTbl> table(pairs.entries.size());
    if (rc == 0) rc = IEdalInstItemTpfx(number, pairs.entries.data(), table.data());
    IEdalInstClose();
    if (rc != 0) {
        inv.err << "zqektgen: no instance " << instance << " in station " << station << "\n";
        return kExitFailed;
    }
    bool allDone = true;
    if (inv.json) inv.out << "{\"instance\":" << jsonString(instance) << ",\"entries\":[";
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        printEntry(table[i], inv.json, inv.out, i == 0);
        allDone = allDone && table[i].status == IEDAL_TPFX_DONE;
    }
    if (inv.json) inv.out << "]}\n";
    return allDone ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("tuning", "tuning STATION INSTANCE PAIRS | tuning apply STATION SET --list FILE",
           "Resolves a list of tuning pairs ('SV=50.0,MV=12.5') against the data items of\n"
           "INSTANCE and prints for each entry its status, its address (address part 1,\n"
           "byte offset), type and size, and the converted value. --json prints\n"
           "{instance, entries:[{name, status, meaning, addr1, offset, type, size,\n"
           "tunable, value}]}. Exit 0 when every entry converts to a tunable item, 1\n"
           "otherwise, 2 on bad usage.\n"
           "tuning apply STATION SET --list FILE applies the set SET of the tuning-data list\n"
           "FILE (records 'x::::SET1::FIC100:SV=50.0,MV=12.5;') to the station's kept tuning\n"
           "data through IEdalInstSetTuningData and writes it back durably. A value that does\n"
           "not convert is reported with its item and why, and nothing is written. init and\n"
           "show print the kept values. Exit 0 applied, 1 refused or not found, 2 bad usage.",
           zqtool::runTuning, "--list=");
