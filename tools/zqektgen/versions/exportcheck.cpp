/*
 * Decides whether a project read from disk can be given back by its text description, and writes
 * out the text only when it can. In exportDescription a plain project is written straight to the
 * output; other projects are written to a buffer, built again in a temporary root and compared
 * file by file with the origin. When the first difference found is in the kept tuning data, the
 * differing values are added as tuning sets and a second build has to match in full. The kept-data
 * steps switch the shared projects root for a while and put it back.
 */
#include "exportcheck.h"
#include "typed_form.h"

#include <optional>

#include "description/builder.h"
#include "description/load.h"
#include "temp_root.h"
#include "keptdata/keptdata.h"

#include <zqeeda/settings.h>
#include <zqekteda/tuning_data.h>
#include <zqektgen/frame.h>

#include <zqeeda/refstore.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <cstring>

namespace zqversions {

// The name must not refer to a string inside snap: it is read again after the station list has
// been replaced, for the scope and for the status tables.
bool keepStation(Snapshot& snap, const std::string& name) {
    auto& stations = snap.project.stations;
    for (size_t i = 0; i < stations.size(); ++i)
        if (stations[i].name == name) {
            // The braced list is built before the assignment drops the old elements, so the
            // station can be taken out of the very vector it replaces. The index is good for one
            // use only, which is why the connections are picked by it next and the loop is left at
            // once.
            stations = {std::move(stations[i])};
            // Connections are held by station position, not by name, so they have to be cut down
            // with the same index or they would belong to another station.
            snap.connections = {std::move(snap.connections[i])};
            // The scope limits the later file comparison to this station's folder. For station
            // ST01 it is "FCS/ST01/"; the closing slash keeps a folder such as FCS/ST010 from
            // matching too.
            snap.scope = "FCS/" + name + "/";
            // Status-table entries name a station of the project: those of
            // the stations left out go with them.
            for (auto* table :
                 {&snap.project.statusTables.table1, &snap.project.statusTables.table2})
                table->erase(std::remove_if(
                                 table->begin(), table->end(),
                                 [&](const zqekteda::StatusEntry& e) { return e.station != name; }),
                             table->end());
            return true;
        }
    return false;
}

// Stops at the first entry that holds such words and names it, definitions before references. The
// words count as absent when both numbers are zero and the string is empty.
std::string unexported(const Snapshot& snap) {
    for (const _ZQEEngDefTbl& d : snap.project.definitions)
        if (d.word12 || d.word16 || !d.str20.str().empty())
            return "engineering definition " + d.defName.str() +
                   " holds words a description cannot give";
    for (const _ZQEEngRefTbl& r : snap.project.references)
        if (r.word24 || r.word28 || !r.str32.str().empty())
            return "engineering reference from " + r.fromName.str() +
                   " holds words a description cannot give";
    return {};
}

namespace fs = std::filesystem;

// The result has one array per station in station order, an empty one where a station has no rows,
// so that its positions match those of the project's stations.
std::vector<Json> connectionRequests(const Snapshot& snap) {
    std::vector<Json> out;
    for (const auto& rows : snap.connections) {
        Json list = Json::array();
        for (const _ZQEConnectTbl& r : rows) {
            // The tag wins over the label when both are set. With tag T1, label L1 and item PV the
            // target is "T1.PV"; with no tag it is "L1.PV", and with no item either just "L1".
            std::string target = r.dstTag.str().empty() ? r.dstLabel.str() : r.dstTag.str();
            if (!r.dstItem.str().empty()) target += "." + r.dstItem.str();
            Json c{{"type", "CNCT"}, {"own", r.srcTag.str()}};
            // The key is left out for an empty item instead of being written as an empty text.
            if (!r.srcItem.str().empty()) c["ownItem"] = r.srcItem.str();
            c["target"] = target;
            list.push_back(std::move(c));
        }
        out.push_back(std::move(list));
    }
    return out;
}

namespace {

// The name has to be longer than the suffix, so "engref.db-wal" is a side file while a file called
// just "-wal" is not. Side files come and go with the use of a store and would show up as false
// differences.
bool isStoreSide(const fs::path& p) {
    const std::string s = p.filename().string();
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (s.size() > std::strlen(suffix) &&
            s.compare(s.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
            return true;
    return false;
}

// The files of a project folder by relative path, the stores' side files left out.
std::vector<std::string> projectFiles(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !isStoreSide(it->path()))
            out.push_back(fs::relative(it->path(), dir, ec).generic_string());
    // Directory order is not fixed. rebuildDiffersIn searches these lists by halving and reports
    // the first difference, so both need them sorted.
    std::sort(out.begin(), out.end());
    return out;
}

// The files the project reader reads, by their names.
bool readByTheReader(const std::string& relative) {
    static const char* const kNames[] = {".zqektgen-project", "instance.zqsi", "userinst.zqsi",
                                         "stnconf.bin",       "stnconst.bin",  "stschange.bin",
                                         "reference.db",      "status.tbl",    "checkmethod.tbl",
                                         "otherinst.tbl",     "engref.db"};
    // The object files carry the names of their functions, so they are known by their folder. The
    // leading slash means that the folder must lie below another one, as in
    // FCS/ST01/seqlib/voxalfunc/obj/F1.
    if (relative.find("/seqlib/voxalfunc/obj/") != std::string::npos) return true;
    const std::string name = fs::path(relative).filename().string();
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A store's rows as text, in order; empty when it is no store.
std::string storeRows(const std::string& path) {
    std::vector<_ZQEElemTbl> elements;
    std::vector<zqeeda::TagDefinition> tags;
    std::vector<_ZQEConnectTbl> rows;
    std::string out;
    // A file is tried as a station store first and as an engineering store only if that read
    // fails. Each row becomes one line of JSON, so two stores can be compared as plain strings
    // even if the same rows are laid out differently in the files.
    if (zqeeda::readStationStore(path, &elements, &tags, &rows) == 0) {
        for (const auto& e : elements) out += describeElement(e).dump() + "\n";
        for (const auto& t : tags) out += describeTag(t).dump() + "\n";
        for (const auto& r : rows)
            out += Json::array({r.connectKey.str(), r.srcTag.str(), r.srcLabel.str(),
                                r.srcItem.str(), r.dstTag.str(), r.dstLabel.str(), r.dstItem.str(),
                                r.unpaired, r.reserved})
                       .dump() +
                   "\n";
        return out;
    }
    std::vector<_ZQEEngDefTbl> defs;
    std::vector<_ZQEEngRefTbl> refs;
    if (zqeeda::readEngineeringStore(path, &defs, &refs) != 0) return {};
    for (const auto& d : defs)
        out += Json::array({d.defType.str(), d.defName.str(), d.defText.str(), d.word12, d.word16,
                            d.str20.str()})
                   .dump() +
               "\n";
    for (const auto& r : refs)
        out += Json::array({r.fromType.str(), r.fromName.str(), r.fromItem.str(), r.toType.str(),
                            r.toName.str(), r.toItem.str(), r.word24, r.word28, r.str32.str()})
                   .dump() +
               "\n";
    return out;
}

}  // namespace

namespace {

// True when the station's kept data is what its build writes from the
// items' initial values alone (no kept data at all counts as that too).
bool keptDataIsInitial(const Snapshot& snap, const std::string& station) {
    // The path lookup and the opening of the instances both work on the current projects root, so
    // it is pointed at the snapshot's root here and set back before the return.
    const std::string saved = zqeeda::projectsRoot();
    zqeeda::setProjectsRoot(snap.root.c_str());
    const std::string path = zqekteda::projectTuningDataPath(snap.project.name, station);
    bool initial = true;
    std::error_code ec;
    if (!path.empty() && fs::exists(path, ec)) {
        // The open call takes writable character pointers, hence the local copies of both names.
        std::string p = snap.project.name, s = station;
        // The order of the two conditions matters: the initial values are asked for only after the
        // station has been opened. If the open fails the result is false, which sends the export
        // through the full rebuild.
        initial = IEdalInstOpen(p.data(), s.data()) == 0 &&
                  zqekteda::encodeTuningData(zqtool::initialTuningData(station)) == [&] {
                      const std::string b = bytesOf(path);
                      return std::vector<uint8_t>(b.begin(), b.end());
                  }();
        IEdalInstClose();
    }
    zqeeda::setProjectsRoot(saved.c_str());
    return initial;
}

}  // namespace

// The cheap test comes first and the one that opens each station last. One hit is enough, as the
// answer only chooses whether exportDescription has to build and compare.
bool needsRebuild(const Snapshot& snap) {
    for (const auto& rows : snap.connections)
        if (!rows.empty()) return true;
    // tuning.dat is passed over here because its presence alone proves nothing; the loop below
    // judges it by content.
    for (const std::string& f : projectFiles(snap.origin))
        if (!readByTheReader(f) && fs::path(f).filename() != "tuning.dat") return true;
    for (const zqdesc::StationDesc& s : snap.project.stations)
        if (!keptDataIsInitial(snap, s.name)) return true;
    return false;
}

namespace {

// The same as rebuildDiffers, in the temporary root given (the project it
// wrote stays there).
std::string rebuildDiffersIn(const TempRoot& temp, const std::string& text, const Snapshot& snap) {
    const std::string file = temp.path() + "/description.json";
    // The stream is a temporary that is closed at the end of this statement, so the whole text is
    // on disk before loadProject opens the file.
    std::ofstream(file, std::ios::binary) << text;
    zqdesc::ProjectDesc project;
    std::string message;
    if (!zqdesc::loadProject(file, &project, &message))
        return "the description does not read back (" + message + ")";
    // Only a BuildError becomes a reason in words; other exceptions go on to the caller.
    try {
        zqdesc::buildProject(project, temp.path() + "/projects");
    } catch (const zqdesc::BuildError& e) {
        return std::string("the description does not build (") + e.what() + ")";
    }
    const std::string again = temp.path() + "/projects/" + snap.project.name;
    std::vector<std::string> before = projectFiles(snap.origin), after = projectFiles(again);
    // With the scope "FCS/ST01/" a file like FCS/ST01/stnconf.bin stays, while files of other
    // stations and of the project as a whole are dropped from both lists. Removal keeps the order,
    // so the lists are still sorted for the searches below.
    if (!snap.scope.empty())
        for (auto* list : {&before, &after})
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [&](const std::string& f) {
                                           return f.compare(0, snap.scope.size(), snap.scope) != 0;
                                       }),
                        list->end());
    for (const std::string& f : before)
        if (!std::binary_search(after.begin(), after.end(), f))
            return f + " is not written by the description";
    for (const std::string& f : after)
        if (!std::binary_search(before.begin(), before.end(), f))
            return f + " is written by the description only";
    // The two loops above have shown that both lists name the same files, so walking one of them
    // covers both sides.
    for (const std::string& f : before) {
        const std::string a = snap.origin + "/" + f, b = again + "/" + f;
        // Stores are told by the ending ".db" and compared by rows; everything else is compared
        // byte for byte.
        const bool store = f.size() > 3 && f.compare(f.size() - 3, 3, ".db") == 0;
        if (store ? storeRows(a) != storeRows(b) : bytesOf(a) != bytesOf(b))
            return f + " differs when the description is built again";
    }
    return {};
}

// Per station, one tuning set for each instance whose kept values differ
// from those its description alone gives (in the project built in temp):
// the items that differ, NAME=VALUE.
std::vector<Json> keptTuningSets(const TempRoot& temp, const Snapshot& snap) {
    // keptValues wants the folder that holds the projects, which is one level above the project's
    // own folder.
    const std::string origin = fs::path(snap.origin).parent_path().string();
    std::vector<Json> out;
    for (const zqdesc::StationDesc& s : snap.project.stations) {
        Json sets = Json::array();
        auto kept = keptValues(origin, snap.project.name, s.name);
        auto initial = keptValues(temp.path() + "/projects", snap.project.name, s.name);
        for (const auto& [instance, items] : kept) {
            std::string values;
            // Looking up an item that the built project lacks yields an empty string, so a kept
            // value that is not empty then counts as different. Items whose kept value is "-" are
            // skipped. Two differing items give a text such as "A=1,B=2".
            for (const auto& [item, value] : items)
                if (value != "-" && initial[instance][item] != value)
                    values += (values.empty() ? "" : ",") + item + "=" + value;
            if (!values.empty())
                sets.push_back({{"name", "KEPT-" + s.name + "-" + instance},
                                {"instance", instance},
                                {"values", values}});
        }
        // Stations without a difference still get their empty array, because the sets are matched
        // to stations by position.
        out.push_back(std::move(sets));
    }
    return out;
}

}  // namespace

std::string rebuildDiffers(const std::string& text, const Snapshot& snap) {
    TempRoot temp;
    return rebuildDiffersIn(temp, text, snap);
}

bool exportDescription(const Snapshot& snap, std::ostream& out, std::string* why,
                       const TypedForm* typed) {
    // A typed form is checked even when needsRebuild would let the project pass. On this short
    // path why is left as it was.
    if (!typed && !needsRebuild(snap)) {
        writeDescription(snap.project, out);
        return true;
    }
    const std::vector<Json> requests = connectionRequests(snap);
    // The text is gathered here first, so a failed check leaves out untouched.
    std::ostringstream text;
    writeDescription(snap.project, text, &requests, nullptr, typed);
    {
        TempRoot first;
        *why = rebuildDiffersIn(first, text.str(), snap);
        // The block keeps the first temporary root alive until keptTuningSets has read the initial
        // values from the project built there.
        if (why->empty()) {
            out << text.str();
            return true;
        }
        // Kept values that the description's initial values do not give:
        // written as tuning sets, and the whole checked once more.
        if (why->find("tuning.dat differs") == std::string::npos) return false;
        // Files are compared in sorted order and only the first difference is reported, so others
        // may still follow tuning.dat. That is why the text with the sets goes through a complete
        // second check in a new root.
        const std::vector<Json> sets = keptTuningSets(first, snap);
        text.str("");
        writeDescription(snap.project, text, &requests, &sets, typed);
    }
    *why = rebuildDiffers(text.str(), snap);
    if (!why->empty()) return false;
    out << text.str();
    return true;
}

}  // namespace zqversions
