// zqektgen stations: the project's stations, their numbers and how many
// instances each holds.
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "stationinfo.h"

#include <zqekteda/project_files.h>

#include <filesystem>
#include <ostream>

namespace zqtool {

namespace {

struct StationRow {
    std::string name;
    bool configured = false;
    std::string configFault;  // when not configured: why
    uint16_t stationNo = 0, domainNo = 0;
    int openResult = 0;
    size_t instances = 0;
};

// Why a station's numbers cannot be read from its configuration.
std::string configurationFault(const std::string& project, const std::string& station) {
    const std::string path = zqekteda::projectFilePath(project, station, "FCSTNCONF");
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return "no station configuration";
    return "the station configuration " + quoteInput(path) + " is damaged";
}

int runStations(Invocation& inv) {
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    std::vector<StationRow> rows;
    bool allOpened = true;
    for (const std::string& name : projectStations(project)) {
        StationRow row;
        row.name = name;
        row.configured = stationNumbers(project, name, &row.stationNo, &row.domainNo);
        if (!row.configured) row.configFault = configurationFault(project, name);
        std::vector<InstanceRow> instances;
        row.openResult = stationInstances(project, name, &instances);
        row.instances = instances.size();
        allOpened = allOpened && row.openResult == 0 && row.configured;
        rows.push_back(row);
    }
    if (inv.json) {
        nlohmann::json list = nlohmann::json::array();
        for (const StationRow& r : rows) {
            nlohmann::json j = {{"name", r.name}};
            if (r.configured) {
                j["stationNo"] = r.stationNo;
                j["domainNo"] = r.domainNo;
            } else {
                j["configFault"] = r.configFault;
            }
            if (r.openResult == 0)
                j["instances"] = r.instances;
            else
                j["openResult"] = r.openResult;
            list.push_back(j);
        }
        writeJson(inv, {{"project", project}, {"stations", list}});
    } else {
        inv.out << "project " << project << ": " << rows.size() << " stations\n";
        for (const StationRow& r : rows) {
            inv.out << "  " << r.name;
            if (r.configured)
                inv.out << "  station " << r.stationNo << "  domain " << r.domainNo;
            else
                inv.out << "  (" << r.configFault << ")";
            if (r.openResult == 0)
                inv.out << "  " << r.instances << " instances\n";
            else
                inv.out << "  instance file damaged or unreadable (open result " << r.openResult
                        << ")\n";
        }
    }
    for (const StationRow& r : rows)
        if (!r.configured)
            inv.err << "zqektgen: station " << quoteInput(r.name) << ": " << r.configFault << "\n";
    if (rows.empty()) inv.err << "zqektgen: project " << quoteInput(project) << " has no station\n";
    return allOpened && !rows.empty() ? kExitOk : kExitFailed;
}

}  // namespace

ZQ_COMMAND("stations", "stations",
           "Lists the stations of the project (--project NAME, or the only project under the\n"
           "projects root): station and domain number and the number of instances, each\n"
           "station opened through the library.\n"
           "Exit: 0 listed, 1 a station cannot be opened, its configuration is missing or\n"
           "damaged, or there is none, 2 bad usage.",
           runStations);

}  // namespace zqtool
