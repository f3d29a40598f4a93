// zqektgen tuning apply STATION SET --list FILE: a tuning set applied to the
// station's kept tuning data and written back.
#include "command.h"
#include "jsonout.h"
#include "keptdata/keptdata.h"
#include "quote.h"
#include "stationcheck.h"
#include "stdstreams.h"

#include <zqektgen/frame.h>

#include <fstream>
#include <ostream>
#include <sstream>

namespace zqtool {
namespace {

constexpr std::streamsize kListMax = 16 << 20;  // a list of sets, not a data dump

bool readList(const std::string& path, std::string* text, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = "cannot read the tuning-data list " + quoteInput(path);
        return false;
    }
    std::ostringstream s;
    char buf[1 << 16];
    std::streamsize total = 0;
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        total += in.gcount();
        if (total > kListMax) {
            *why = "the tuning-data list " + quoteInput(path) + " is larger than 16 MiB";
            return false;
        }
        s.write(buf, in.gcount());
    }
    *text = s.str();
    return true;
}

// Each value that cannot be kept on a line of its own after the message.
int refused(Invocation& inv, const std::vector<ValueFault>& faults, const TuningSetRecord& set) {
    nlohmann::json list = nlohmann::json::array();
    for (const ValueFault& f : faults) list.push_back({{"item", f.item}, {"why", f.why}});
    const int code =
        fail(inv, kExitFailed, "tuning set " + quoteInput(set.name) + " refused: nothing written",
             {{"set", set.name}, {"instance", set.instance}, {"faults", list}});
    for (const ValueFault& f : faults)
        inv.err << "  " << (f.item.empty() ? std::string() : "item " + quoteInput(f.item) + ": ")
                << f.why << "\n";
    return code;
}

int runTuningApply(Invocation& inv) {
    const std::string station = inv.args[0], setName = inv.args[1];
    if (!inv.has("--list"))
        return fail(inv, kExitUsage, "tuning apply: --list FILE names the tuning-data list");
    const std::string listFile = inv.options["--list"];
    std::string list, why;
    if (!readList(inputPath(listFile), &list, &why))
        return fail(inv, kExitUsage, why, {{"list", listFile}});
    TuningSetRecord set;
    if (!findTuningSet(list, setName, &set))
        return fail(inv, kExitFailed,
                    "no tuning set " + quoteInput(setName) + " in " + quoteInput(listFile),
                    {{"set", setName}, {"list", listFile}});
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    zqekteda::TuningData data;
    if (!zqekteda::readProjectTuningData(project, station, &data, &why))
        return fail(inv, kExitFailed, why, {{"station", station}});
    std::string p = project, s = station;
    struct Close {
        ~Close() { IEdalInstClose(); }
    } closeAtEnd;
    if (int rc = IEdalInstOpen(p.data(), s.data()))
        return stationOpenFailed(inv, project, station, rc);
    const std::vector<ValueFault> faults = applyTuningSet(list, set, data);
    if (!faults.empty()) return refused(inv, faults, set);
    if (!zqekteda::writeProjectTuningData(project, station, data, &why))
        return fail(inv, kExitFault, why, {{"station", station}});
    if (inv.json)
        writeJson(inv, {{"station", station},
                        {"set", set.name},
                        {"instance", set.instance},
                        {"values", set.values},
                        {"applied", true}});
    else
        inv.out << "applied tuning set " << set.name << " to " << set.instance << " of " << station
                << ": " << set.values << "\n";
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("tuning apply", "tuning apply STATION SET --list FILE",
           "Applies the set SET of the tuning-data list FILE (records such as\n"
           "'x::::SET1::FIC100:SV=50.0,MV=12.5;', each ended by a line end) to the station's\n"
           "kept tuning data through IEdalInstSetTuningData, and writes the data back\n"
           "durably (docs/tuning-data.md). Every value is converted first: one that does\n"
           "not convert, names no item or is not tunable is reported with its item and why,\n"
           "and nothing is written. init and show print the kept values. FILE may be - for\n"
           "standard input. --json prints {station, set, instance, values, applied}.\n"
           "Exit 0 applied, 1 refused or no such set, 2 bad usage or a station that does\n"
           "not exist, 3 writing failed.",
           zqtool::runTuningApply, "--list=");
