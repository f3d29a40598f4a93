// The report of one station: its connect table with the kinds a connect run
// found, the rows that run refused, a drawing per loop, its blocks with
// their connections, items, S-items and terminals, and the elements its
// connections reach; written as one HTML page with contents and a filter.
#pragma once
#include "bulk/report.h"
#include "instanceview.h"
#include "wiring/wiring.h"

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace zqtool::htmlreport {

struct ConnectionRow {
    std::string srcTag, srcLabel, srcItem, dstTag, dstLabel, dstItem;
    bool unpaired = false;
    int kind = 0;  // 0: not known
};

struct LoopPicture {
    wiring::Drawing loop;
    std::string svg;     // empty when the loop is beyond the bound
    std::string beyond;  // why it is not drawn
};

// An item's initial value (the one the station's kept data starts from,
// scale-derived ones included) and the value its kept tuning data holds,
// first element each; "-" where there is none.
struct ItemValues {
    std::string initial = "-", kept = "-";
    bool changed = false;  // the kept bytes are not those the data started from
};

struct StationReport {
    std::string project, station;
    std::vector<InstanceView> blocks;                                 // in instance-number order
    std::map<std::string, std::map<std::string, ItemValues>> values;  // block -> item -> values
    std::string keptWhy;  // why the page shows no kept values; empty when it does
    std::vector<ConnectionRow> connections;  // in the connect table's order
    const bulk::Run* run = nullptr;          // the connect run given, if any
    wiring::Drawing wiring;  // nodes with tags and comments; edge i is connection i, flowing
    std::vector<LoopPicture> loops;
};

// Reads the station's blocks, its connect table and its drawings; kinds come
// from run when it is given. 0, or the failing call's code with *why.
// Throws std::runtime_error when a drawing cannot be laid out.
int collectStationReport(const std::string& project, const std::string& station,
                         const bulk::Run* run, StationReport* out, std::string* why);

void writeHtml(const StationReport& report, std::ostream& os);

}  // namespace zqtool::htmlreport
