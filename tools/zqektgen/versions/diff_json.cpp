/*
 * Turns a finished ProjectChanges into one JSON document by copying; nothing is compared here.
 * changesJson fills the top level and calls station once per station, which builds on fields,
 * connection and countOf. Json is an ordered type, so the order of the assignments is the order of
 * the keys in the output.
 */
#include "diff_output.h"

namespace zqversions {

namespace {

const char* presenceWord(Presence p) {
    return p == Presence::Both ? "both" : p == Presence::OnlyA ? "onlyA" : "onlyB";
}

Json fields(const std::vector<FieldChange>& list) {
    Json out = Json::array();
    for (const FieldChange& f : list)
        out.push_back({{"path", f.path}, {"old", f.before}, {"new", f.after}});
    return out;
}

// A braced list whose items are all pairs starting with a string becomes a JSON object, not an
// array, so each item must stay a pair.
Json end(const ConnectionEnd& e) { return {{"tag", e.tag}, {"label", e.label}, {"item", e.item}}; }

Json connection(const Connection& c) {
    return {{"source", end(c.source)},
            {"destination", end(c.destination)},
            {"unpaired", c.unpaired != 0}};
}

template <class List>
size_t countOf(const List& list, Change c) {
    // Adds the result of the comparison, 0 or 1, for each entry.
    size_t n = 0;
    for (const auto& e : list) n += e.change == c;
    return n;
}

Json station(const StationChanges& s) {
    Json j;
    j["name"] = s.name;
    j["presence"] = presenceWord(s.presence);
    j["instances"] = {{"a", s.instancesA}, {"b", s.instancesB}};
    Json summary;
    // Each word gets a key even when its count is 0, so a reader can look one up without testing
    // for it. Connections have no renamed count, since compareConnections does not produce that
    // change.
    for (Change c : {Change::Added, Change::Removed, Change::Changed, Change::Renamed})
        summary["blocks"][changeWord(c)] = countOf(s.blocks, c);
    for (Change c : {Change::Added, Change::Removed, Change::Changed})
        summary["connections"][changeWord(c)] = countOf(s.connections, c);
    summary["other"] = s.other.size();
    j["summary"] = std::move(summary);
    Json blocks = Json::array();
    for (const BlockChange& b : s.blocks) {
        Json e{{"change", changeWord(b.change)}, {"name", b.name}, {"number", b.number}};
        if (b.change == Change::Renamed) e["oldName"] = b.oldName;
        e["fields"] = fields(b.fields);
        blocks.push_back(std::move(e));
    }
    j["blocks"] = std::move(blocks);
    Json connections = Json::array();
    // The side that does not exist is written as null: old for an added connection, new for a
    // removed one. A changed connection carries both.
    for (const ConnectionChange& c : s.connections)
        connections.push_back(
            {{"change", changeWord(c.change)},
             {"old", c.change == Change::Added ? Json() : connection(c.before)},
             {"new", c.change == Change::Removed ? Json() : connection(c.after)}});
    j["connections"] = std::move(connections);
    j["other"] = fields(s.other);
    return j;
}

}  // namespace

Json changesJson(const ProjectChanges& p) {
    Json j;
    j["a"] = {{"project", p.projectA}, {"origin", p.originA}};
    j["b"] = {{"project", p.projectB}, {"origin", p.originB}};
    j["changed"] = !p.empty();
    Json stations = Json::array();
    // Unchanged stations are listed too, with empty arrays and zero counts.
    for (const StationChanges& s : p.stations) stations.push_back(station(s));
    j["stations"] = std::move(stations);
    j["project"] = fields(p.project);
    return j;
}

}  // namespace zqversions
