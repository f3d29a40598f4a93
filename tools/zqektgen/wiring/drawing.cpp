// What a drawing holds: node classes and the neighbourhood of one node.
#include "wiring.h"

#include <map>
#include <set>

namespace zqtool::wiring {

// The order of the tests matters, as the third would also take the prefixes above it. "%Z01" is
// process I/O and "%WB01" a word element, while "%", "%%A" and names without a percent sign count
// as blocks.
NodeKind nodeKindOf(const std::string& id) {
    if (id.rfind("%Z", 0) == 0 || id.rfind("%Y", 0) == 0) return NodeKind::ProcessIo;
    if (id.rfind("%WW", 0) == 0 || id.rfind("%WB", 0) == 0) return NodeKind::WordElement;
    if (id.size() > 1 && id[0] == '%' && id[1] != '%') return NodeKind::Other;
    return NodeKind::Block;
}

// Searches breadth first from the centre, one ring of neighbours per step. Depth 0 keeps the
// centre alone; an edge between two kept nodes stays even if the search never followed it.
Drawing around(const Drawing& drawing, const std::string& centre, int depth) {
    if (centre.empty()) return drawing;
    std::map<std::string, std::set<std::string>> next;
    for (const Edge& e : drawing.edges) {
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
    for (const Edge& e : drawing.edges)
        if (kept.count(e.from) && kept.count(e.to)) part.edges.push_back(e);
    return part;
}

}  // namespace zqtool::wiring
