// The drawing of a station's wiring from its instances and its connect table.
#pragma once
#include "wiring/wiring.h"

#include <map>
#include <string>

namespace zqtool::wiring {

// Connection kinds known for connections, keyed "srcTag srcItem dstTag
// dstItem" (from the results of a connect run); the rest are drawn as kind 0.
using KnownKinds = std::map<std::string, int>;

// Opens the station, reads its blocks with their terminals and the connect
// table. 0, or the failing call's code with a message in *why.
int stationDrawing(const std::string& project, const std::string& station, const KnownKinds& kinds,
                   Drawing* out, std::string* why);

std::string kindKey(const std::string& srcTag, const std::string& srcItem, const std::string& dstTag,
                    const std::string& dstItem);

}  // namespace zqtool::wiring
