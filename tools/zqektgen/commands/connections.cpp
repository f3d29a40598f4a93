// zqektgen connections STATION: the station's connect table.
#include "cnctview.h"
#include "command.h"
#include "quote.h"
#include "stationinfo.h"

#include <zqeeda/zqeeda_ref.h>

#include <ostream>
#include <vector>

namespace zqtool {
namespace {

// Reads a station's connect table into rows and prints them in table order, as one JSON object or
// as a headed text list. Control runs straight down: argument count, project, table, then output,
// and nothing reaches inv.out until the whole table has been read, so a failure leaves standard
// output empty. An empty project name ends the run as a usage error.
int runConnections(Invocation& inv) {
    if (inv.args.size() != 1) {
        inv.err << "usage: zqektgen connections STATION\n";
        return kExitUsage;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    const std::string& station = inv.args[0];
    std::vector<_ZQEConnectTbl> rows;
    std::string why;
    // A nonzero return is the failure code and lives only inside this branch; why carries the text
    // printed with it.
    if (int code = readConnectTable(project, station, &rows, &why)) {
        // std::hex stays set on a stream, so std::dec puts inv.err back to decimal after the code.
        inv.err << "zqektgen: " << boundMessage(why) << " (project " << quoteInput(project) << ", code 0x" << std::hex
                << static_cast<unsigned>(code) << std::dec << ")\n";
        return kExitFailed;
    }
    if (inv.json) {
        inv.out << "{\"project\": " << jsonString(project) << ", \"station\": " << jsonString(station)
                << ", \"connections\": [";
        for (size_t i = 0; i < rows.size(); ++i) {
            // The separator goes before each element but the first, so an empty table gives [] and
            // no comma trails.
            inv.out << (i ? ", " : "");
            printConnectionJson(rows[i], inv.out);
        }
        inv.out << "]}\n";
        return kExitOk;
    }
    inv.out << "station " << station << ": " << rows.size() << " connection" << (rows.size() == 1 ? "" : "s")
            << "\n";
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
           "Exit 1 when the table cannot be read, 2 on bad usage.",
           zqtool::runConnections);
