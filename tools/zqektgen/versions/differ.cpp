// Blocks are compared as contents first, so the description form of a block
// is made only for the few that differ.
#include "changes.h"
#include "description/jobs.h"

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <stdexcept>
#include <map>
#include <tuple>
#include <unordered_map>

namespace zqversions {

using namespace zqekteda;

// The words serve as prose, as JSON keys and as the CSS classes named in kMarks, so changing one
// affects all three. They are string literals and live for the whole run, which lets the page's
// Marks keep bare pointers to them. The final return covers a value outside the enumeration.
const char* changeWord(Change c) {
    switch (c) {
    case Change::Added:
        return "added";
    case Change::Removed:
        return "removed";
    case Change::Changed:
        return "changed";
    case Change::Renamed:
        return "renamed";
    }
    return "";
}

// Orders by tag, then label, then item. compareConnections relies on it as a map key: two ends
// count as the same source only when all three parts are equal.
bool ConnectionEnd::operator<(const ConnectionEnd& o) const {
    return std::tie(tag, label, item) < std::tie(o.tag, o.label, o.item);
}

// True as well for a project without stations, since all_of holds on an empty range.
bool ProjectChanges::empty() const {
    return project.empty() && std::all_of(stations.begin(), stations.end(),
                                          [](const StationChanges& s) { return s.empty(); });
}

namespace fs = std::filesystem;

namespace {

// Upper limit on station comparisons running together, whatever larger number buildJobs gives.
constexpr unsigned kStationsAtOnce = 8;

// ---- contents equality, the fast path ----

bool same(const DataItemContents& a, const DataItemContents& b) {
    // Both lists must name the same fields in the same order. A field left out here would let two
    // blocks that differ in it pass as a rename, and the difference would go unreported.
    return std::tie(a.name, a.dim1, a.dim2, a.voxalType, a.dataType, a.elemSize, a.checkMethods,
                    a.stsChangeTable, a.statusGroup, a.referenceAttrs, a.shapeAttrs, a.addr1,
                    a.addr2, a.perUse, a.initKind, a.initSource, a.tuneFlags, a.parFlags,
                    a.altAddr1, a.altAddr2, a.raw) ==
           std::tie(b.name, b.dim1, b.dim2, b.voxalType, b.dataType, b.elemSize, b.checkMethods,
                    b.stsChangeTable, b.statusGroup, b.referenceAttrs, b.shapeAttrs, b.addr1,
                    b.addr2, b.perUse, b.initKind, b.initSource, b.tuneFlags, b.parFlags,
                    b.altAddr1, b.altAddr2, b.raw);
}
bool same(const SItemContents& a, const SItemContents& b) {
    return std::tie(a.name, a.perUse, a.raw) == std::tie(b.name, b.perUse, b.raw);
}
bool same(const TerminalContents& a, const TerminalContents& b) {
    return std::tie(a.name, a.dataItem, a.cnct1, a.cnct2, a.cnct3, a.type, a.direction, a.method,
                    a.raw) == std::tie(b.name, b.dataItem, b.cnct1, b.cnct2, b.cnct3, b.type,
                                       b.direction, b.method, b.raw);
}
template <class T>
bool sameList(const std::vector<T>& a, const std::vector<T>& b) {
    // The sizes are compared first because this form of std::equal reads as many entries from b as
    // a has. Order counts: the same entries in another order are not equal.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](const T& x, const T& y) { return same(x, y); });
}
// Everything but the name.
bool sameContents(const InstanceContents& a, const InstanceContents& b) {
    // Decides whether a removed and an added block are one renamed block. The name is left out
    // because it is what differs in that case.
    const CommonContents &c = a.common, &d = b.common;
    const SkeletonContents &k = a.skeleton, &l = b.skeleton;
    return a.blankFill == b.blankFill && a.number == b.number && a.drpNo == b.drpNo &&
           std::tie(c.firstDictNo, c.scaleItems, c.saveRecords, c.modeWord, c.raw) ==
               std::tie(d.firstDictNo, d.scaleItems, d.saveRecords, d.modeWord, d.raw) &&
           std::tie(k.name, k.attribute, k.raw) == std::tie(l.name, l.attribute, l.raw) &&
           sameList(a.dataItems, b.dataItems) && sameList(a.sItems, b.sItems) &&
           sameList(a.terminals, b.terminals);
}

// ---- field by field, in the description form ----

// The key an array entry is matched by: its name, else its tag name or
// label (elements), else none (matched by place).
std::string entryKey(const Json& e) {
    if (!e.is_object()) return {};
    // The first key holding a non-empty string wins. An entry with an empty name and label "L1" is
    // matched by "L1".
    for (const char* k : {"name", "tagName", "label"})
        if (auto it = e.find(k);
            it != e.end() && it->is_string() && !it->get<std::string>().empty())
            return it->get<std::string>();
    return {};
}

void compareJson(const std::string& path, const Json& a, const Json& b,
                 std::vector<FieldChange>& out);

// Compares two arrays entry by entry, by key where possible and by place otherwise, handing each
// pair back to compareJson. A missing partner is passed as null, so it shows up as an added or
// removed value.
void compareArrays(const std::string& path, const Json& a, const Json& b,
                   std::vector<FieldChange>& out) {
    // Keyed when every entry of both has a key, each once.
    std::map<std::string, size_t> keysA, keysB;
    bool keyed = true;
    for (const auto& [list, keys] : {std::pair{&a, &keysA}, std::pair{&b, &keysB}})
        for (size_t i = 0; i < list->size() && keyed; ++i) {
            const std::string k = entryKey((*list)[i]);
            // emplace reports false for a key already present, so one repeated or empty key in
            // either array ends the keyed way for both. When keyed is still true, the two maps are
            // complete, which the lookups below depend on.
            keyed = !k.empty() && keys->emplace(k, i).second;
        }
    if (!keyed) {
        const size_t n = std::max(a.size(), b.size());
        // Lengths 2 and 3 give three comparisons; the last sets null against b[2] under a path
        // ending in "[2]". Here an entry inserted at the front makes the later ones differ too.
        for (size_t i = 0; i < n; ++i)
            compareJson(path + "[" + std::to_string(i) + "]", i < a.size() ? a[i] : Json(),
                        i < b.size() ? b[i] : Json(), out);
        return;
    }
    // Entries of a come first, in a's order, then those found in b alone. Entries that merely
    // changed places report nothing.
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string k = entryKey(a[i]);
        auto it = keysB.find(k);
        compareJson(path + "[" + k + "]", a[i], it == keysB.end() ? Json() : b[it->second], out);
    }
    for (size_t i = 0; i < b.size(); ++i) {
        const std::string k = entryKey(b[i]);
        if (!keysA.count(k)) compareJson(path + "[" + k + "]", Json(), b[i], out);
    }
}

// Walks both values together and appends one FieldChange for each smallest part that differs.
// Equal parts end at once; objects are followed key by key, arrays of objects go to compareArrays,
// and the rest is reported whole.
void compareJson(const std::string& path, const Json& a, const Json& b,
                 std::vector<FieldChange>& out) {
    if (a == b) return;
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            // The root has an empty path, so its keys stand without a leading dot: "number" at the
            // root, "kept.FIC100" below "kept". A key that b lacks is compared with null, so a
            // whole missing object becomes one change.
            compareJson(path.empty() ? it.key() : path + "." + it.key(), it.value(),
                        other == b.end() ? Json() : *other, out);
        }
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key()))
                compareJson(path.empty() ? it.key() : path + "." + it.key(), Json(), it.value(),
                            out);
        return;
    }
    // Arrays of plain values, and arrays where one side is empty, are not split: [1,2] against
    // [1,3] is one change holding both arrays.
    if (a.is_array() && b.is_array() && !a.empty() && !b.empty() && a[0].is_object()) {
        compareArrays(path, a, b, out);
        return;
    }
    out.push_back({path, a, b});
}

// An instance's fields without its name, which the block change names.
Json blockFields(const InstanceContents& in) {
    Json j = describeInstance(in);
    j.erase("name");
    return j;
}

// ---- blocks ----

bool sameBytes(const RecordRef& a, const RecordRef& b) {
    // The sizes must agree before memcmp, which reads a.size bytes from both records.
    return a.size == b.size && std::memcmp(a.at, b.at, a.size) == 0;
}

// A block whose record bytes differ: its fields that differ, or, when the
// bytes that differ have no field, the record as a whole.
BlockChange changedBlock(const InstanceContents& a, const InstanceContents& b) {
    // The third value is the old name, left empty here and filled for a rename alone.
    BlockChange c{Change::Changed, b.name, {}, b.number, {}};
    compareJson("", blockFields(a), blockFields(b), c.fields);
    // Also reached when keyed entries differ just in their order, since compareArrays reports
    // nothing for that. The block's bytes did differ, so it must not appear without a reason.
    if (c.fields.empty()) c.fields.push_back({"(bytes without a field)", "differ", "differ"});
    return c;
}

// Records of the same name whose bytes are equal are the same block; only
// the others are read.
void compareBlocks(const StationImage& a, const StationImage& b, const std::string& what,
                   std::vector<BlockChange>& out) {
    // For a name repeated in B, emplace keeps the first record; later ones stay unmatched and go
    // on to the rename and added passes.
    std::unordered_map<std::string, size_t> inB;
    inB.reserve(b.records.size());
    for (size_t i = 0; i < b.records.size(); ++i) inB.emplace(b.records[i].name, i);
    // Carried through all the passes: set by a match on the name, then by a rename. What is still
    // false at the end was added.
    std::vector<bool> matchedB(b.records.size(), false);
    std::vector<size_t> removed;
    for (size_t i = 0; i < a.records.size(); ++i) {
        auto it = inB.find(a.records[i].name);
        if (it == inB.end()) {
            removed.push_back(i);
            continue;
        }
        // Set before the bytes are compared, so an unchanged block is marked as well and is not
        // reported as added later.
        matchedB[it->second] = true;
        if (sameBytes(a.records[i], b.records[it->second])) continue;
        out.push_back(
            changedBlock(readRecord(a.records[i], what), readRecord(b.records[it->second], what)));
    }
    // A removed block whose number and contents reappear under a new name
    // was renamed.
    std::unordered_multimap<uint16_t, size_t> addedByNumber;
    // Holds just the records of B without a partner. Looking them up by number limits the decoding
    // of records to candidates that could be a rename.
    for (size_t j = 0; j < b.records.size(); ++j)
        if (!matchedB[j]) addedByNumber.emplace(b.records[j].number, j);
    // If FIC100 with number 12 is gone and FIC200 with number 12 has the same contents, one rename
    // is reported. If the contents differ, FIC100 is reported removed here and FIC200 added below.
    for (size_t i : removed) {
        const RecordRef& r = a.records[i];
        bool renamed = false;
        auto range = addedByNumber.equal_range(r.number);
        if (range.first != range.second) {
            const InstanceContents before = readRecord(r, what);
            for (auto it = range.first; it != range.second && !renamed; ++it)
                if (!matchedB[it->second] &&
                    sameContents(before, readRecord(b.records[it->second], what))) {
                    matchedB[it->second] = true;
                    out.push_back(
                        {Change::Renamed, b.records[it->second].name, r.name, r.number, {}});
                    renamed = true;
                }
        }
        if (!renamed) out.push_back({Change::Removed, r.name, {}, r.number, {}});
    }
    for (size_t j = 0; j < b.records.size(); ++j)
        if (!matchedB[j])
            out.push_back({Change::Added, b.records[j].name, {}, b.records[j].number, {}});
}

// ---- connections ----

Connection connectionOf(const _ZQEConnectTbl& r) {
    return {{r.srcTag.str(), r.srcLabel.str(), r.srcItem.str()},
            {r.dstTag.str(), r.dstLabel.str(), r.dstItem.str()},
            r.unpaired};
}

using ConnectionKey =
    std::tuple<std::string, std::string, std::string, std::string, std::string, std::string, int>;

// The unpaired flag is part of the key, so a row where that alone differs counts as different and,
// having the same source, can pair up as changed.
ConnectionKey keyOf(const Connection& c) {
    return {c.source.tag,        c.source.label,     c.source.item, c.destination.tag,
            c.destination.label, c.destination.item, c.unpaired};
}

// The rows of one side that the other does not hold, counted as a multiset.
std::vector<Connection> notIn(const std::vector<Connection>& side,
                              const std::vector<Connection>& other) {
    std::map<ConnectionKey, int> count;
    // Each row of other cancels one equal row of side. For side X, X, Y and other X, the count of
    // X is 1: the first X uses it up, and the second X and Y are returned, in the order of side.
    for (const Connection& c : other) ++count[keyOf(c)];
    std::vector<Connection> out;
    for (const Connection& c : side) {
        auto it = count.find(keyOf(c));
        if (it != count.end() && it->second > 0)
            --it->second;
        else
            out.push_back(c);
    }
    return out;
}

void compareConnections(const std::vector<_ZQEConnectTbl>& a, const std::vector<_ZQEConnectTbl>& b,
                        std::vector<ConnectionChange>& out) {
    std::vector<Connection> ca, cb;
    for (const auto& r : a) ca.push_back(connectionOf(r));
    for (const auto& r : b) cb.push_back(connectionOf(r));
    const std::vector<Connection> onlyA = notIn(ca, cb), onlyB = notIn(cb, ca);
    // What remains pairs up by source end: changed; the rest is added or removed.
    std::multimap<ConnectionEnd, size_t> bySource;
    // A multimap, since one source end may lead to several destinations.
    for (size_t j = 0; j < onlyB.size(); ++j) bySource.emplace(onlyB[j].source, j);
    std::vector<bool> usedB(onlyB.size(), false);
    for (const Connection& c : onlyA) {
        // With S to D1 and S to D2 in A alone and S to D3 in B alone, the first becomes changed
        // from D1 to D3, and the second finds no partner left and is removed.
        auto it = bySource.find(c.source);
        if (it == bySource.end()) {
            out.push_back({Change::Removed, c, {}});
            continue;
        }
        usedB[it->second] = true;
        out.push_back({Change::Changed, c, onlyB[it->second]});
        // Takes the row out of further pairing, so that no row of B answers for two rows of A.
        bySource.erase(it);
    }
    for (size_t j = 0; j < onlyB.size(); ++j)
        if (!usedB[j]) out.push_back({Change::Added, {}, onlyB[j]});
}

// ---- stations ----

Json listOf(const std::vector<_ZQEElemTbl>& elements) {
    Json out = Json::array();
    for (const auto& e : elements) out.push_back(describeElement(e));
    return out;
}
Json listOf(const std::vector<zqeeda::TagDefinition>& tags) {
    Json out = Json::array();
    for (const auto& t : tags) out.push_back(describeTag(t));
    return out;
}

// Compares station i of one snapshot with its partner j of the other. The indexes serve stations,
// connections and images alike. Blocks and connections get lists of their own; the elements, tags
// and remaining fields are compared in their description form and all go into other.
StationChanges compareStation(const Snapshot& sa, size_t i, const Snapshot& sb, size_t j) {
    const zqdesc::StationDesc &a = sa.project.stations[i], &b = sb.project.stations[j];
    const std::vector<_ZQEConnectTbl>&ca = sa.connections[i], &cb = sb.connections[j];
    StationChanges s;
    s.name = a.name;
    s.instancesA = sa.images[i].records.size();
    s.instancesB = sb.images[j].records.size();
    compareBlocks(sa.images[i], sb.images[j], sa.origin + " / " + sb.origin, s.blocks);
    // The pages read are handed back: the page of the changes reads the few
    // records it draws again.
    sa.images[i].file->release();
    sb.images[j].file->release();
    compareConnections(ca, cb, s.connections);
    compareJson("elements", listOf(a.elements), listOf(b.elements), s.other);
    compareJson("tags", listOf(a.tags), listOf(b.tags), s.other);
    compareJson("", describeStationRest(a), describeStationRest(b), s.other);
    return s;
}

// True when both files hold the same bytes (or neither exists).
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ea, eb;
    const bool hasA = fs::exists(a, ea), hasB = fs::exists(b, eb);
    // Two missing files count as the same, one missing file as a difference.
    if (!hasA || !hasB) return hasA == hasB;
    const MappedFile fa(a), fb(b);
    // The size is compared first, which settles many cases without reading the contents; empty
    // files skip memcmp, as an empty mapping need not have a usable address.
    return fa.size() == fb.size() &&
           (fa.size() == 0 || std::memcmp(fa.data(), fb.data(), fa.size()) == 0);
}

// The kept data file of a station: beside its instance file.
std::string tuningDataPath(const Snapshot& s, size_t station) {
    return (fs::path(s.images[station].path).parent_path() / "tuning.dat").string();
}

void compareKeptValues(const Snapshot& a, const Snapshot& b, const std::string& station,
                       std::vector<FieldChange>& out) {
    // Turns the kept values of both sides into objects of instance, item and value, so that
    // compareJson gives paths such as "kept.FIC100" followed by the item. An instance with kept
    // values on one side alone is reported as a single change.
    auto before = keptValues(a.root, a.project.name, station),
         after = keptValues(b.root, b.project.name, station);
    Json ja = Json::object(), jb = Json::object();
    for (const auto& [instance, items] : before)
        for (const auto& [item, value] : items) ja[instance][item] = value;
    for (const auto& [instance, items] : after)
        for (const auto& [item, value] : items) jb[instance][item] = value;
    compareJson("kept", ja, jb, out);
}

}  // namespace

ProjectChanges compareVersions(const Snapshot& a, const Snapshot& b) {
    // Station indexes are used directly on images from here on, so a snapshot without exactly one
    // image per station is refused before anything is read.
    if (a.images.size() != a.project.stations.size() ||
        b.images.size() != b.project.stations.size())
        throw std::logic_error("versions are compared as indexed snapshots");
    ProjectChanges p;
    p.originA = a.origin;
    p.originB = b.origin;
    p.projectA = a.project.name;
    p.projectB = b.project.name;
    const auto& sa = a.project.stations;
    const auto& sb = b.project.stations;
    std::vector<bool> seenB(sb.size(), false);
    // sb.size() is no valid index and stands for a station without a partner in B.
    std::vector<size_t> partner(sa.size(), sb.size());
    for (size_t i = 0; i < sa.size(); ++i)
        for (size_t j = 0; j < sb.size(); ++j)
            if (!seenB[j] && sb[j].name == sa[i].name) {
                partner[i] = j;
                seenB[j] = true;
                break;
            }
    // Stations are compared one a task, a few at a time: each holds the
    // pages of its two instance files while it runs.
    p.stations.resize(sa.size());
    // char rather than bool: vector<bool> packs its entries into shared words, and tasks writing
    // neighbouring entries would then race.
    std::vector<char> keptDiffers(sa.size(), 0);
    zqdesc::forEachTask(
        sa.size(), std::min(zqdesc::buildJobs(sa.size()), kStationsAtOnce), [&](size_t i) {
            const size_t j = partner[i];
            if (j < sb.size()) {
                p.stations[i] = compareStation(a, i, b, j);
                keptDiffers[i] = !sameFile(tuningDataPath(a, i), tuningDataPath(b, j));
                return;
            }
            StationChanges& s = p.stations[i];
            s.name = sa[i].name;
            s.presence = Presence::OnlyA;
            s.instancesA = a.images[i].records.size();
        });
    // Appended after the tasks, behind the entries of A, so index i still means station i of A in
    // the loop below.
    for (size_t j = 0; j < sb.size(); ++j)
        if (!seenB[j]) {
            StationChanges s;
            s.name = sb[j].name;
            s.presence = Presence::OnlyB;
            s.instancesB = b.images[j].records.size();
            p.stations.push_back(std::move(s));
        }
    // Kept tuning values, station by station on this thread (reading them
    // opens the station): only where the kept data files differ.
    for (size_t i = 0; i < sa.size(); ++i)
        if (partner[i] < sb.size() && keptDiffers[i])
            compareKeptValues(a, b, sa[i].name, p.stations[i].other);
    // These two sections belong to the project and not to a station, so their changes go to
    // p.project.
    compareJson("system", describeSystem(a.project), describeSystem(b.project), p.project);
    compareJson("engineering", describeEngineering(a.project), describeEngineering(b.project),
                p.project);
    return p;
}

}  // namespace zqversions
