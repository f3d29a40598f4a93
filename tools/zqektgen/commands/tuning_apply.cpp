// zqektgen tuning apply STATION SET --list FILE: a tuning set applied to the
// station's kept tuning data and written back.
#include "command.h"
#include "keptdata/keptdata.h"
#include "quote.h"

#include <zqektgen/frame.h>

#include <fstream>
#include <ostream>
#include <sstream>

namespace zqtool {

namespace {

constexpr std::streamsize kListMax = 16 << 20;   // a list of sets, not a data dump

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

void printFaults(const std::vector<ValueFault>& faults, const TuningSetRecord& set, Invocation& inv) {
    if (inv.json) {
        inv.out << "{\"set\":" << jsonString(set.name) << ",\"instance\":" << jsonString(set.instance)
                << ",\"applied\":false,\"faults\":[";
        for (size_t i = 0; i < faults.size(); ++i)
            inv.out << (i ? "," : "") << "{\"item\":" << jsonString(faults[i].item)
                    << ",\"why\":" << jsonString(faults[i].why) << "}";
        inv.out << "]}\n";
        return;
    }
    for (const ValueFault& f : faults)
        inv.err << "zqektgen: set " << quoteInput(set.name) << ": "
                << (f.item.empty() ? std::string() : "item " + quoteInput(f.item) + ": ") << f.why << "\n";
    inv.err << "zqektgen: nothing written\n";
}

}  // namespace

int runTuningApply(Invocation& inv) {
    if (inv.args.size() != 3) {
        inv.err << "usage: zqektgen tuning apply STATION SET --list FILE\n";
        return kExitUsage;
    }
    const std::string station = inv.args[1], setName = inv.args[2];
    std::string list, why;
    if (!readList(inv.options["--list"], &list, &why)) {
        inv.err << "zqektgen: " << why << "\n";
        return kExitUsage;
    }
    TuningSetRecord set;
    if (!findTuningSet(list, setName, &set)) {
        inv.err << "zqektgen: no tuning set " << quoteInput(setName) << " in " << quoteInput(inv.options["--list"]) << "\n";
        return kExitFailed;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    zqekteda::TuningData data;
    if (!zqekteda::readProjectTuningData(project, station, &data, &why)) {
        inv.err << "zqektgen: " << boundMessage(why) << "\n";
        return kExitFailed;
    }
    std::string p = project, s = station;
    struct Close {
        ~Close() { IEdalInstClose(); }
    } closeAtEnd;
    if (IEdalInstOpen(p.data(), s.data()) != 0) {
        inv.err << "zqektgen: cannot open station " << quoteInput(station) << " of project " << quoteInput(project) << "\n";
        return kExitFailed;
    }
    const std::vector<ValueFault> faults = applyTuningSet(list, set, data);
    if (!faults.empty()) {
        printFaults(faults, set, inv);
        return kExitFailed;
    }
    if (!zqekteda::writeProjectTuningData(project, station, data, &why)) {
        inv.err << "zqektgen: " << boundMessage(why) << "\n";
        return kExitFailed;
    }
    if (inv.json)
        inv.out << "{\"set\":" << jsonString(set.name) << ",\"instance\":" << jsonString(set.instance)
                << ",\"values\":" << jsonString(set.values) << ",\"applied\":true}\n";
    else
        inv.out << "applied tuning set " << set.name << " to " << set.instance << " of " << station << ": "
                << set.values << "\n";
    return kExitOk;
}

}  // namespace zqtool
