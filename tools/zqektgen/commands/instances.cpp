// zqektgen instances STATION: the instances of a station as the library's
// open station sees them.
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "stationcheck.h"
#include "stationinfo.h"

#include <cstdio>
#include <iomanip>
#include <ostream>

namespace zqtool {

namespace {

// Lists the instances of one station as a table or as JSON. stationInstances does the reading in
// one call and fills the rows; both outputs are then made from those rows alone. A failure is
// reported before anything is printed, so standard output holds either a whole list or nothing.
int runInstances(Invocation& inv) {
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    const std::string& station = inv.args[0];
    std::vector<InstanceRow> rows;
    int rc = stationInstances(project, station, &rows);
    if (rc != 0) return stationOpenFailed(inv, project, station, rc);
    if (inv.json) {
        // Starts as an array so that a station without instances gives [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (const InstanceRow& r : rows)
            list.push_back({{"name", r.name},
                            {"number", r.number},
                            {"drpNo", r.drpNo},
                            {"dataItems", r.dataItems},
                            {"sItems", r.sItems},
                            {"terminals", r.terminals}});
        writeJson(inv, {{"project", project}, {"station", station}, {"instances", list}});
        return kExitOk;
    }
    inv.out << "station " << station << ": " << rows.size() << " instances\n";
    // The widths 10, 8, 6, 7, 8 and 7 must match those of the rows below. setw holds for one
    // output only and pads without cutting, so a longer name shifts its row.
    inv.out << "  " << std::left << std::setw(10) << "NAME" << std::right << std::setw(8)
            << "NUMBER" << std::setw(6) << "DRP" << std::setw(7) << "ITEMS" << std::setw(8)
            << "S-ITEMS" << std::setw(7) << "TERMS"
            << "\n";
    for (const InstanceRow& r : rows) {
        char hex[8];
        // Four hex digits with 0x and the end mark take 7 of the 8 bytes: 26 gives 0x001A. The
        // JSON carries the plain number instead.
        std::snprintf(hex, sizeof hex, "0x%04X", r.number);
        inv.out << "  " << std::left << std::setw(10) << r.name << std::right << std::setw(8) << hex
                << std::setw(6) << r.drpNo << std::setw(7) << r.dataItems << std::setw(8)
                << r.sItems << std::setw(7) << r.terminals << "\n";
    }
    return kExitOk;
}

}  // namespace

ZQ_COMMAND("instances", "instances STATION",
           "Opens STATION of the project through the library (IEdalInstOpen) and lists its\n"
           "instances in number order: name, number, DRP number and the numbers of data\n"
           "items, S-items and terminals.\n"
           "Exit: 0 listed, 2 bad usage or a station that does not exist or cannot be read.",
           runInstances);

}  // namespace zqtool
