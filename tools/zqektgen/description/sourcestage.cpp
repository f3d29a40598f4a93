#include "sourcestage.h"

#include "cnctbatch.h"
#include "cnctmeaning.h"
#include "keptdata/keptdata.h"

#include <zqektgen/frame.h>

#include <map>

namespace zqdesc {

namespace {

zqtool::CnctRequest requestOf(const std::string& station, const ConnectionDesc& c) {
    return zqtool::CnctRequest{
        station,      c.type, c.own, c.ownItem, c.target, c.direction, !c.direction.empty(),
        c.requestKind};
}

// Registers a station's connections in one scope of its store; the refused
// ones are added to *faults (then the scope is not kept either).
size_t registerConnections(const std::string& project, const StationDesc& s,
                           std::vector<SourceFault>* faults) {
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
            faults->push_back(
                {s.connections[i].pointer, "refused: result " + std::to_string(o.result) + " (" +
                                               zqtool::cnctResultMeaning(o.result) + ")"});
        else if (o.already)
            faults->push_back(
                {s.connections[i].pointer, "already registered by an earlier connection"});
        registered += o.registered;
    }
    return registered;
}

// The tuning-data list of every set of the project: the library keeps the
// first list it is given for the whole process, so one list serves every
// station. A set is found by its name, so the names are unique in the
// project.
std::string projectTuningList(const ProjectDesc& p, std::vector<SourceFault>* faults) {
    std::map<std::string, std::string> names;
    std::string list;
    for (const StationDesc& s : p.stations)
        for (const TuningSetDesc& t : s.tuningSets) {
            auto [it, added] = names.emplace(t.name, t.pointer);
            if (!added)
                faults->push_back(
                    {t.pointer + "/name",
                     "tuning set \"" + t.name + "\" is named at " + it->second + " too"});
            list += "x::::" + t.name + "::" + t.instance + ":" + t.values + ";\n";
        }
    return list;
}

// Writes the station's kept tuning data: its instances' initial values with
// the station's tuning sets applied in order.
size_t keepTuningData(const std::string& project, const StationDesc& s, const std::string& list,
                      std::vector<SourceFault>* faults) {
    std::string p = project, name = s.name;
    struct Open {
        ~Open() { IEdalInstClose(); }
    } closeAtEnd;
    if (IEdalInstOpen(p.data(), name.data()) != 0)
        throw BuildError("cannot open station " + s.name + " to keep its tuning data");
    zqekteda::TuningData data = zqtool::initialTuningData(s.name);
    size_t applied = 0;
    for (const TuningSetDesc& t : s.tuningSets) {
        const std::vector<zqtool::ValueFault> bad =
            zqtool::applyTuningSet(list, {t.name, t.instance, t.values}, data);
        for (const zqtool::ValueFault& f : bad)
            faults->push_back(
                {t.pointer + "/values", (f.item.empty() ? "" : "item " + f.item + ": ") + f.why});
        applied += bad.empty();
    }
    std::string why;
    if (!zqekteda::writeProjectTuningData(project, s.name, data, &why)) throw BuildError(why);
    return applied;
}

}  // namespace

void runSourceStage(const ProjectDesc& p, BuildSummary* sum) {
    std::vector<SourceFault> faults;
    for (const StationDesc& s : p.stations)
        sum->connections += registerConnections(p.name, s, &faults);
    const std::string list = projectTuningList(p, &faults);
    if (faults.empty())
        for (const StationDesc& s : p.stations)
            sum->tuningSets += keepTuningData(p.name, s, list, &faults);
    if (!faults.empty()) {
        const std::string what = std::to_string(faults.size()) +
                                 (faults.size() == 1 ? " request" : " requests") +
                                 " of the description refused";
        throw SourceStageError(what, std::move(faults));
    }
}

}  // namespace zqdesc
