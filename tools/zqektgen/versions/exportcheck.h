// What export leaves to the caller's choice or refuses, shared by the
// program and libzqhost.
#pragma once
#include "description_json.h"
#include "snapshot.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace zqversions {

// Keeps only the station named, and the status-table entries of it; false
// when the project has none.
bool keepStation(Snapshot& snap, const std::string& station);

// What the project holds that a description has no field for, in words;
// empty when it can be exported whole.
std::string unexported(const Snapshot& snap);

// The registered connections of each station as the connection requests
// that register them again: the own end is the row's source, the target its
// destination (tag, else label, and item).
std::vector<Json> connectionRequests(const Snapshot& snap);

// True when the description alone cannot show that it gives the project:
// registered connections, or files the reader does not read (the kept
// tuning data). Such an export is built again and compared first.
bool needsRebuild(const Snapshot& snap);

// Builds the description text into a temporary root and compares what it
// writes with the project snap was read from: every file byte for byte, the
// stores row by row. Empty when they are the same, else the first difference.
std::string rebuildDiffers(const std::string& text, const Snapshot& snap);

// Writes the description of snap to out, built again and compared first when
// needsRebuild; false and why (nothing written) when it does not give the
// project. Throws nlohmann::json::type_error for a text that is not UTF-8.
// typed, when given, writes instances as its block types (always checked so).
bool exportDescription(const Snapshot& snap, std::ostream& out, std::string* why,
                       const TypedForm* typed = nullptr);

}  // namespace zqversions
