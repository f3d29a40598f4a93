// The report of one station: its blocks with their data items, S-items and
// terminals, its connect table with the kinds a connect run found, the rows
// that run refused, and the wiring drawing; written as one HTML page.
#pragma once
#include "bulk/report.h"
#include "instanceview.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace zqtool::htmlreport {

struct ConnectionRow {
    std::string srcTag, srcLabel, srcItem, dstTag, dstLabel, dstItem;
    bool unpaired = false;
    int kind = 0;   // 0: not known
};

struct StationReport {
    std::string project, station;
    std::vector<InstanceView> blocks;          // in instance-number order
    std::vector<ConnectionRow> connections;    // in the connect table's order
    const bulk::Run* run = nullptr;            // the connect run given, if any
    std::string svg;                           // the wiring drawing
};

// Reads the station's blocks, its connect table and its drawing; kinds come
// from run when it is given. 0, or the failing call's code with *why.
// Throws std::runtime_error when the drawing cannot be laid out.
int collectStationReport(const std::string& project, const std::string& station, const bulk::Run* run,
                         StationReport* out, std::string* why);

void writeHtml(const StationReport& report, std::ostream& os);

}  // namespace zqtool::htmlreport
