// zqektgen connections STATION: the station's connect table.
#include "cnctview.h"
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "stationcheck.h"
#include "stationinfo.h"

#include <zqeeda/zqeeda_ref.h>

#include <ostream>
#include <vector>

namespace zqtool {
namespace {

// Reads the connect table of one station in a single call and lists it, as JSON or as text, in the
// order the rows come back. It opens no session and takes no lock of its own. A read failure is
// reported before any output, so a partial list is not shown.
int runConnections(Invocation& inv) {
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    const std::string& station = inv.args[0];
    std::vector<_ZQEConnectTbl> rows;
    std::string why;
    if (int code = readConnectTable(project, station, &rows, &why))
        return referenceStoreFailed(inv, project, station, static_cast<unsigned>(code));
    // An empty table is a normal answer here: an empty array in JSON, "0 connections" in text,
    // exit 0 either way.
    if (inv.json) {
        nlohmann::json list = nlohmann::json::array();
        for (const _ZQEConnectTbl& row : rows) list.push_back(connectionJson(row));
        writeJson(inv, {{"project", project}, {"station", station}, {"connections", list}});
        return kExitOk;
    }
    inv.out << "station " << station << ": " << rows.size() << " connection"
            << (rows.size() == 1 ? "" : "s") << "\n";
    // The mark is added here because it stands apart from the connection's text; cnct prints the
    // same suffix for a row it has just registered.
    for (const _ZQEConnectTbl& row : rows)
        inv.out << "  " << connectionText(row) << (row.unpaired ? "  (unpaired)" : "") << "\n";
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("connections", "connections STATION",
           "Lists the connect table of STATION in the order the connections were\n"
           "registered: source tag, label and item, destination tag, label and item, and\n"
           "\"(unpaired)\" for a connection whose opposite direction is awaited.\n"
           "--json prints {project, station, connections: [{source, destination, unpaired}]}.\n"
           "Exit 2 on bad usage or when the station or its table cannot be read.",
           zqtool::runConnections);
