// The review page of the changes between two versions: the summary first,
// then each station's changes with a link target per block, and the wiring
// drawing of the changed blocks with added, removed and changed connections
// marked. Self-contained, with the report page's escaping and policy.
#pragma once
#include "changes.h"

#include <iosfwd>

namespace zqversions {

void writeChangesPage(const ProjectChanges& changes, const Snapshot& a, const Snapshot& b,
                      std::ostream& out);

// The page anchor of a block of a station, made of the names with the
// pages' shared identifier rule.
std::string blockAnchor(const std::string& station, const std::string& block);

}  // namespace zqversions
