// What export leaves to the caller's choice or refuses, shared by the
// program and libzqhost.
#pragma once
#include "snapshot.h"

#include <string>

namespace zqversions {

// Keeps only the station named, and the status-table entries of it; false
// when the project has none.
bool keepStation(Snapshot& snap, const std::string& station);

// What the project holds that a description has no field for, in words;
// empty when it can be exported whole.
std::string unexported(const Snapshot& snap);

}  // namespace zqversions
