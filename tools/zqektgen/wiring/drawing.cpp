// What a drawing holds: node classes, the neighbourhood of one node, the
// direction of the signal and the bound of one picture.
#include "wiring.h"

#include <zqektgen/cnct.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace zqtool::wiring {

namespace {

// The table is copied into a map on the first call; a repeated name keeps its first row. An
// unknown name gives NONE, which turns no edge round in flowing.
int terminalDirection(const std::string& name) {
    static const std::unordered_map<std::string, int> directions = [] {
        std::unordered_map<std::string, int> m;
        for (const IEdalTermDirTbl* row = TermTable; row && row->name; ++row)
            m.emplace(row->name, row->dir);
        return m;
    }();
    const auto found = directions.find(name);
    return found == directions.end() ? IEDAL_TERM_DIR_NONE : found->second;
}

bool isPort(const Node* node, const std::string& item) {
    return node && !item.empty() &&
           std::find(node->terminals.begin(), node->terminals.end(), item) != node->terminals.end();
}

}  // namespace

// The specific prefixes must be tested before the general percent rule, which would catch them
// too. A lone percent sign or a doubled one at the start counts as a block.
NodeKind nodeKindOf(const std::string& id) {
    if (id.rfind("%Z", 0) == 0 || id.rfind("%Y", 0) == 0) return NodeKind::ProcessIo;
    if (id.rfind("%WW", 0) == 0 || id.rfind("%WB", 0) == 0) return NodeKind::WordElement;
    if (id.size() > 1 && id[0] == '%' && id[1] != '%') return NodeKind::Other;
    return NodeKind::Block;
}

// Walks outward breadth first, one ring of neighbours per step. In a chain A-B-C-D with centre A
// and depth 2, the steps reach B, then C, and D is left out. Depth 0 keeps the centre alone.
Drawing around(const Drawing& drawing, const std::string& centre, int depth) {
    if (centre.empty()) return drawing;
    std::map<std::string, std::set<std::string>> next;
    for (const Edge& e : drawing.edges) {
        // Both directions are entered, so the walk also goes against the signal.
        next[e.from].insert(e.to);
        next[e.to].insert(e.from);
    }
    std::set<std::string> kept{centre};
    std::set<std::string> frontier{centre};
    for (int step = 0; step < depth && !frontier.empty(); ++step) {
        std::set<std::string> reached;
        for (const std::string& id : frontier)
            for (const std::string& n : next[id])
                if (kept.insert(n).second) reached.insert(n);
        frontier.swap(reached);
    }
    Drawing part{drawing.title, {}, {}};
    for (const Node& n : drawing.nodes)
        if (kept.count(n.id)) part.nodes.push_back(n);
    // An edge between two kept nodes stays even if the walk did not use it.
    for (const Edge& e : drawing.edges)
        if (kept.count(e.from) && kept.count(e.to)) part.edges.push_back(e);
    return part;
}

// Turns edges so that they run from sender to receiver, judged by the terminal table. An edge from
// a receiving terminal to a sending one has its ends and ports swapped; ends that are not
// terminals of their node have no say.
Drawing flowing(const Drawing& drawing, bool allTerminals) {
    std::unordered_map<std::string, const Node*> byId;
    for (const Node& n : drawing.nodes) byId.emplace(n.id, &n);
    const auto nodeOf = [&](const std::string& id) -> const Node* {
        const auto found = byId.find(id);
        return found == byId.end() ? nullptr : found->second;
    };
    Drawing out{drawing.title, {}, {}};
    std::set<std::pair<std::string, std::string>> used;
    for (Edge e : drawing.edges) {
        const bool fromPort = isPort(nodeOf(e.from), e.fromPort),
                   toPort = isPort(nodeOf(e.to), e.toPort);
        const bool reversed = (fromPort && terminalDirection(e.fromPort) == IEDAL_TERM_DIR_IN) ||
                              (toPort && terminalDirection(e.toPort) == IEDAL_TERM_DIR_OUT);
        if (reversed) {
            std::swap(e.from, e.to);
            std::swap(e.fromPort, e.toPort);
        }
        // Must come before the move below, which leaves the strings of e unspecified.
        used.emplace(e.from, e.fromPort);
        used.emplace(e.to, e.toPort);
        out.edges.push_back(std::move(e));
    }
    for (Node n : drawing.nodes) {
        if (!allTerminals)
            n.terminals.erase(std::remove_if(n.terminals.begin(), n.terminals.end(),
                                             [&](const std::string& t) {
                                                 return !used.count({n.id, t});
                                             }),
                              n.terminals.end());
        out.nodes.push_back(std::move(n));
    }
    return out;
}

// Blocks without any edge appear in no loop, while a block connected only to elements forms a loop
// of its own.
std::vector<Drawing> loops(const Drawing& drawing) {
    // Groups of blocks joined by connections, found with a union of sets;
    // an element joins no groups, so a shared I/O point or word keeps loops
    // apart and is drawn in each.
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < drawing.nodes.size(); ++i) index.emplace(drawing.nodes[i].id, i);
    std::vector<size_t> parent(drawing.nodes.size());
    for (size_t i = 0; i < parent.size(); ++i) parent[i] = i;
    // Each step also points i at its grandparent, which shortens the chain for later lookups.
    const auto root = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    // Leaves the index unset when it returns false, so callers may read it only after true.
    const auto blockAt = [&](const std::string& id, size_t* at) {
        const auto found = index.find(id);
        if (found == index.end() || drawing.nodes[found->second].kind != NodeKind::Block)
            return false;
        *at = found->second;
        return true;
    };
    std::vector<bool> joined(drawing.nodes.size());
    for (const Edge& e : drawing.edges) {
        size_t a, b;
        const bool fromBlock = blockAt(e.from, &a), toBlock = blockAt(e.to, &b);
        if (fromBlock) joined[a] = true;
        if (toBlock) joined[b] = true;
        if (fromBlock && toBlock) parent[root(a)] = root(b);
    }
    std::map<size_t, size_t> groupOfRoot;  // root -> group, groups in order of their first block
    std::vector<size_t> groupOf(drawing.nodes.size(), SIZE_MAX);
    for (size_t i = 0; i < drawing.nodes.size(); ++i) {
        if (drawing.nodes[i].kind != NodeKind::Block || !joined[i]) continue;
        // The size is taken before the insertion, so a new root gets the next free number and a
        // known root keeps its own. With blocks 0, 1 and 2, an edge 0-2 and block 1 tied to an
        // element, the roots are 2, 1, 2 and the groups 0, 1, 0.
        const auto g = groupOfRoot.emplace(root(i), groupOfRoot.size()).first->second;
        groupOf[i] = g;
    }
    std::vector<Drawing> out(groupOfRoot.size());
    for (size_t g = 0; g < out.size(); ++g)
        out[g].title = drawing.title + " loop " + std::to_string(g + 1);
    // Sets of indices add a node once per loop however many edges touch it, and keep the drawing's
    // node order.
    std::vector<std::set<size_t>> members(out.size());
    for (const Edge& e : drawing.edges) {
        size_t a, b;
        // One block end is enough to find the group: two joined blocks share it, and any block
        // with an edge was given one above.
        size_t g = blockAt(e.from, &a) ? groupOf[a] : blockAt(e.to, &b) ? groupOf[b] : SIZE_MAX;
        if (g == SIZE_MAX) continue;  // between two elements: no loop of blocks
        out[g].edges.push_back(e);
        for (const std::string& id : {e.from, e.to}) {
            const auto found = index.find(id);
            if (found != index.end()) members[g].insert(found->second);
        }
    }
    for (size_t g = 0; g < out.size(); ++g)
        for (size_t i : members[g]) out[g].nodes.push_back(drawing.nodes[i]);
    return out;
}

// An empty result means that both limits hold; exactly at a limit still passes.
std::string beyondBound(const Drawing& drawing) {
    if (drawing.nodes.size() <= kMaxDrawnNodes && drawing.edges.size() <= kMaxDrawnEdges) return "";
    return drawing.title + " has " + std::to_string(drawing.nodes.size()) + " nodes and " +
           std::to_string(drawing.edges.size()) + " connections; one drawing holds at most " +
           std::to_string(kMaxDrawnNodes) + " nodes and " + std::to_string(kMaxDrawnEdges) +
           " connections";
}

// The set sorts and removes repeats: edges of kinds 3, 1, 3 give 1, 3.
std::vector<int> kindsDrawn(const Drawing& drawing) {
    std::set<int> kinds;
    for (const Edge& e : drawing.edges) kinds.insert(e.kind);
    return {kinds.begin(), kinds.end()};
}

}  // namespace zqtool::wiring
