/*
 * Builds a wiring drawing of one station in two passes. The first opens the station and turns its
 * block instances into nodes with their terminals. The second reads the connect table and turns
 * each row into an edge, adding a node for an end that is not drawn yet. Since the table holds no
 * connection kind, each row is matched by its two ends against the accepted rows of an earlier
 * run, through an index keyed by the pair of names. The set of block ids from the first pass
 * decides in the second how an end is named, so the order of the passes matters.
 */
#include "wiring/station_drawing.h"

#include "stationinfo.h"

#include "common/records.h"
#include <zqeeda/zqeeda_ref.h>

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace zqtool::wiring {

namespace {

// The instance name is taken by value because the library call wants a writable buffer. The list
// buffer has nine bytes per expected terminal and one more, so a count of 3 gives 28; a negative
// count is treated as 0. A failing call gives an empty list.
std::vector<std::string> terminalsOf(std::string instance, int count) {
    std::vector<char> list(9 * static_cast<std::size_t>(count > 0 ? count : 0) + 1);
    int got = 0;
    std::vector<std::string> names;
    if (IEdalInstGetTermList(instance.data(), &got, list.data()) != 0) return names;
    // As large as the whole list and one byte more, so that a list without any colon still fits in
    // one piece.
    std::vector<char> piece(list.size() + 1);
    for (char* p = IEdalInstGetListCut(list.data(), ':', piece.data()); p;
         p = IEdalInstGetListCut(p, ':', piece.data()))
        names.emplace_back(piece.data());
    return names;
}

// A connection end as a node id: the tag of a block drawn, else the label,
// else the tag.
std::string endId(const std::set<std::string>& blocks, const std::string& tag,
                  const std::string& label) {
    if (!tag.empty() && blocks.count(tag)) return tag;
    return label.empty() ? tag : label;
}

}  // namespace

// Splits each accepted target at its first dot: "A1.B.C" gives the head "A1" and the item "B.C".
// Without a dot the whole target is the head and the item stays empty, which later matches any
// item. The order of the run is kept, since kindOf prefers the earlier entry.
KnownKinds knownKinds(const bulk::Run& run) {
    KnownKinds kinds;
    for (const bulk::RowOutcome& o : run.rows) {
        if (!o.accepted()) continue;
        const std::string& t = o.row.target;
        const size_t dot = t.find('.');
        KnownKind k{o.row.own, o.row.ownItem, t.substr(0, dot), {}, o.kind};
        if (dot != std::string::npos) k.targetItem = t.substr(dot + 1);
        kinds.push_back(std::move(k));
    }
    return kinds;
}

namespace {

// A request's end against a row's end: the name as tag or label, and the
// item as written; a target without item matches the item the registration
// chose for it.
bool endIs(const std::string& name, const std::string& item, const std::string& tag,
           const std::string& label, const std::string& rowItem) {
    return !name.empty() && (name == tag || name == label) && (item.empty() || item == rowItem);
}

}  // namespace

int connectionKind(const KnownKinds& kinds, const _ZQEConnectTbl& c) {
    const KindIndex index(kinds);
    return index.kindOf(c);
}

// Stores positions instead of copies, so kinds must outlive the index and must not change while it
// is used.
KindIndex::KindIndex(const KnownKinds& kinds) : kinds_(kinds) {
    for (size_t i = 0; i < kinds.size(); ++i)
        byEnds_[{kinds[i].own, kinds[i].targetHead}].push_back(i);
}

int KindIndex::kindOf(const _ZQEConnectTbl& c) const {
    const std::string st = c.srcTag.str(), sl = c.srcLabel.str(), si = c.srcItem.str();
    const std::string dt = c.dstTag.str(), dl = c.dstLabel.str(), di = c.dstItem.str();
    // The first known kind, in the run's order, whose ends are the row's
    // either way round.
    size_t best = SIZE_MAX;
    // For a row from T1 to B1 and a known kind with own end B1 and target T1, the lookup of (T1,
    // B1) finds nothing and that of (B1, T1) finds the entry, whose ends then fit the row the
    // other way round.
    const auto consider = [&](const std::string& own, const std::string& head) {
        if (own.empty() || head.empty()) return;
        const auto found = byEnds_.find({own, head});
        if (found == byEnds_.end()) return;
        for (size_t i : found->second) {
            const KnownKind& k = kinds_[i];
            if (i < best && ((endIs(k.own, k.ownItem, st, sl, si) &&
                              endIs(k.targetHead, k.targetItem, dt, dl, di)) ||
                             (endIs(k.own, k.ownItem, dt, dl, di) &&
                              endIs(k.targetHead, k.targetItem, st, sl, si))))
                best = i;
        }
    };
    for (const std::string* a : {&st, &sl})
        for (const std::string* b : {&dt, &dl}) {
            consider(*a, *b);
            consider(*b, *a);
        }
    return best == SIZE_MAX ? 0 : kinds_[best].kind;
}

namespace {

// The comment of a tag or label: its element's, else its definition's.
class Comments {
public:
    // A failed attach is not reported: of() then answers with an empty comment, and the drawing is
    // made without comments.
    Comments(const std::string& project, const std::string& station) {
        ok_ = ref_.Attach(project.c_str(), station.c_str()) == 0;
    }
    std::string of(const std::string& key) {
        if (!ok_ || key.empty()) return "";
        _ZQEElemTbl elem;
        if (ref_.ElemTblSearch(key.c_str(), &elem) == 0 && !elem.tagComment.str().empty())
            return elem.tagComment.str();
        _TAGDEFINFO def{};
        // The length is bounded by the field's size, so text that fills the field without a
        // terminating zero is not read past its end.
        if (EidSearchDefInfo(&ref_, key.c_str(), &def) == 0)
            return std::string(def.text133, strnlen(def.text133, sizeof def.text133));
        return "";
    }

private:
    CZQEEdaRefFCS ref_;
    bool ok_ = false;
};

}  // namespace

// Nodes and edges are appended to out, which is not cleared first. When the connect table cannot
// be read, the title and the block nodes are already in it.
int stationDrawing(const std::string& project, const std::string& station, const KnownKinds& kinds,
                   Drawing* out, std::string* why) {
    out->title = station;
    std::string p = project, s = station;
    if (int rc = IEdalInstOpen(p.data(), s.data())) {
        IEdalInstClose();
        *why = "cannot open station " + station + " of project " + project;
        return rc;
    }
    std::set<std::string> blocks;
    // The station's instance list, in number order; a number listed twice
    // stands for its first entry.
    std::map<unsigned short, std::string> listed;
    char name[9] = {};
    unsigned short number = 0;
    for (int i = 0; ZqInstListEntry(i, &number, name) == 0; ++i) listed.emplace(number, name);
    for (auto& [no, instName] : listed) {
        if (IEdalCheckBlockInst(static_cast<int>(no)) != 1) continue;
        std::string id = instName;
        // Cuts trailing blanks, so that the id compares equal to a tag in the connect table. For a
        // name of blanks only, npos + 1 wraps to 0 and everything is erased.
        id.erase(id.find_last_not_of(' ') + 1);
        InstPointTbl* record = nullptr;
        int terminals = 0;
        if (IEdalInstInf(instName.data(), &record) == 0 && record)
            terminals = zqektgen::rec::instCounts(record).terminals;
        Node node{id, NodeKind::Block, terminalsOf(id, terminals), "", ""};
        blocks.insert(id);
        out->nodes.push_back(std::move(node));
    }
    IEdalInstClose();

    std::vector<_ZQEConnectTbl> connections;
    if (int code = readConnectTable(project, station, &connections, why)) return code;
    Comments comments(project, station);
    for (Node& n : out->nodes) n.comment = comments.of(n.id);
    const KindIndex index(kinds);
    // Starts with the blocks, so that a connection end at a block does not add a second node for
    // it.
    std::set<std::string> drawn(blocks);
    for (const _ZQEConnectTbl& c : connections) {
        Edge e;
        e.from = endId(blocks, c.srcTag.str(), c.srcLabel.str());
        e.to = endId(blocks, c.dstTag.str(), c.dstLabel.str());
        e.fromPort = c.srcItem.str();
        e.toPort = c.dstItem.str();
        e.kind = index.kindOf(c);
        // The pointers refer to strings inside e, so e may be moved into the drawing only after
        // the loop over its ends.
        const std::pair<const std::string*, std::string> ends[] = {{&e.from, c.srcTag.str()},
                                                                   {&e.to, c.dstTag.str()}};
        for (const auto& [id, tag] : ends) {
            if (!drawn.insert(*id).second) continue;
            // The tag is kept only where it differs from the id: tag T1 with label L1, T1 being no
            // block, gives node L1 with tag T1. If several rows share an id, the first one sets
            // the tag and comment.
            Node n{*id, nodeKindOf(*id), {}, tag == *id ? "" : tag, ""};
            n.comment = comments.of(tag.empty() ? *id : tag);
            out->nodes.push_back(std::move(n));
        }
        out->edges.push_back(std::move(e));
    }
    return 0;
}

}  // namespace zqtool::wiring
