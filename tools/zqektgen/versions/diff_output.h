// The changes as a reviewer reads them (a summary line per station, then
// the detail) and as JSON (docs/versions.md gives the schema).
#pragma once
#include "changes.h"

#include <iosfwd>

namespace zqversions {

void writeChangesText(const ProjectChanges& changes, std::ostream& out);
Json changesJson(const ProjectChanges& changes);

// "FIC100.IN", or the label when the end has no tag.
std::string endText(const ConnectionEnd& end);
std::string connectionText(const Connection& c);
// The counts of one station: "2 blocks added, 1 changed; 1 connection removed".
std::string stationSummary(const StationChanges& s);

}  // namespace zqversions
