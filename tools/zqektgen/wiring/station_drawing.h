// The drawing of a station's wiring from its instances and its connect table.
#pragma once
#include "bulk/report.h"
#include "wiring/wiring.h"

#include <vector>
#include <string>

struct _ZQEConnectTbl;

namespace zqtool::wiring {

// The kind of a connection as a connect run found it: the own end and the
// target's first piece and item. The connect table keeps no kind, so a
// registered row is matched to these by its two ends, either way round.
struct KnownKind {
    std::string own, ownItem, targetHead, targetItem;
    int kind = 0;
};
using KnownKinds = std::vector<KnownKind>;

// The accepted rows of a connect run as known kinds.
KnownKinds knownKinds(const bulk::Run& run);

// The kind of a registered connection as the known kinds give it; 0 when
// none matches.
int connectionKind(const KnownKinds& kinds, const _ZQEConnectTbl& row);

// Opens the station, reads its blocks with their terminals and the connect
// table. 0, or the failing call's code with a message in *why.
int stationDrawing(const std::string& project, const std::string& station, const KnownKinds& kinds,
                   Drawing* out, std::string* why);

}  // namespace zqtool::wiring
