// The drawing of a station's wiring from its instances and its connect table.
#pragma once
#include "bulk/report.h"
#include "wiring/wiring.h"

#include <map>
#include <utility>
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

// connectionKind for many rows: the known kinds by their two names, so that
// a row looks at the few that may match. Keeps a reference to kinds.
class KindIndex {
public:
    explicit KindIndex(const KnownKinds& kinds);
    int kindOf(const _ZQEConnectTbl& row) const;

private:
    const KnownKinds& kinds_;
    std::map<std::pair<std::string, std::string>, std::vector<size_t>> byEnds_;
};

// Opens the station, reads its blocks with their terminals and comments,
// and the connect table, whose elements become nodes with their tag and
// comment. 0, or the failing call's code with a message in *why.
int stationDrawing(const std::string& project, const std::string& station, const KnownKinds& kinds,
                   Drawing* out, std::string* why);

}  // namespace zqtool::wiring
