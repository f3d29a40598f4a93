#include "sourcestage.h"

#include "cnctbatch.h"
#include "cnctmeaning.h"

namespace zqdesc {

namespace {

zqtool::CnctRequest requestOf(const std::string& station, const ConnectionDesc& c) {
    return zqtool::CnctRequest{station, c.type, c.own, c.ownItem, c.target, c.direction, !c.direction.empty(),
                               c.requestKind};
}

// Registers a station's connections in one scope of its store; the refused
// ones are added to *faults (then the scope is not kept either).
size_t registerConnections(const std::string& project, const StationDesc& s, std::vector<SourceFault>* faults) {
    if (s.connections.empty()) return 0;
    zqtool::StationSession session(project, s.name);
    std::string why;
    if (!session.open(&why)) throw BuildError(why);
    std::vector<zqtool::CnctRequest> requests;
    requests.reserve(s.connections.size());
    for (const ConnectionDesc& c : s.connections) requests.push_back(requestOf(s.name, c));
    std::vector<zqtool::CnctOutcome> outcomes;
    if (unsigned int rc = zqtool::runCnctBatch(session.ref(), requests, false, &outcomes))
        throw BuildError("the connections of station " + s.name + " could not be committed (code " +
                         std::to_string(rc) + ")");
    size_t registered = 0;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const zqtool::CnctOutcome& o = outcomes[i];
        if (o.result != 0)
            faults->push_back({s.connections[i].pointer, "refused: result " + std::to_string(o.result) + " (" +
                                                             zqtool::cnctResultMeaning(o.result) + ")"});
        else if (o.already)
            faults->push_back({s.connections[i].pointer, "already registered by an earlier connection"});
        registered += o.registered;
    }
    return registered;
}

}  // namespace

void runSourceStage(const ProjectDesc& p, BuildSummary* sum) {
    std::vector<SourceFault> faults;
    for (const StationDesc& s : p.stations) sum->connections += registerConnections(p.name, s, &faults);
    if (!faults.empty()) {
        const std::string what = std::to_string(faults.size()) + (faults.size() == 1 ? " request" : " requests") +
                                 " of the description refused";
        throw SourceStageError(what, std::move(faults));
    }
}

}  // namespace zqdesc
