#include "exportcheck.h"

#include <algorithm>

namespace zqversions {

bool keepStation(Snapshot& snap, const std::string& name) {
    auto& stations = snap.project.stations;
    for (size_t i = 0; i < stations.size(); ++i)
        if (stations[i].name == name) {
            stations = {std::move(stations[i])};
            snap.connections = {std::move(snap.connections[i])};
            // Status-table entries name a station of the project: those of
            // the stations left out go with them.
            for (auto* table : {&snap.project.statusTables.table1, &snap.project.statusTables.table2})
                table->erase(std::remove_if(table->begin(), table->end(),
                                            [&](const zqekteda::StatusEntry& e) { return e.station != name; }),
                             table->end());
            return true;
        }
    return false;
}

std::string unexported(const Snapshot& snap) {
    for (size_t i = 0; i < snap.connections.size(); ++i)
        if (!snap.connections[i].empty())
            return "station " + snap.project.stations[i].name + " holds " +
                   std::to_string(snap.connections[i].size()) +
                   " registered connections, which a description gives only as connection requests";
    for (const _ZQEEngDefTbl& d : snap.project.definitions)
        if (d.word12 || d.word16 || !d.str20.str().empty())
            return "engineering definition " + d.defName.str() + " holds words a description cannot give";
    for (const _ZQEEngRefTbl& r : snap.project.references)
        if (r.word24 || r.word28 || !r.str32.str().empty())
            return "engineering reference from " + r.fromName.str() + " holds words a description cannot give";
    return {};
}

}  // namespace zqversions
