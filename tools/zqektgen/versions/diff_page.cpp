/*
 * Builds one HTML page from the computed changes, going back to the two snapshots for the wiring
 * drawing. writeChangesPage joins the summary, a section per changed station and the project
 * tables; each station section ends with its drawing. For the drawing, changedDrawing collects
 * nodes and edges together with a Marks record, the wiring library renders them to SVG, and
 * markSvg then writes the change classes into that text. The link between marks and edges is
 * position alone, so both lists must grow in step. The words from changeWord double as CSS
 * classes.
 */
#include "diff_page.h"
#include "diff_output.h"
#include "htmlreport/html.h"
#include "markup/escape.h"
#include "wiring/wiring.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>

namespace zqversions {

namespace html = zqtool::html;
namespace wiring = zqtool::wiring;
namespace markup = zqtool::markup;

namespace {

// Used for the link in the summary and for the id of the section, so the two agree as long as both
// go through here.
std::string stationAnchor(const std::string& station) { return html::anchorId("station", station); }

// The marks of the page beside the report's style sheet.
const char kMarks[] = R"(<style>
.added { color: #166534; } .removed { color: #991b1b; } .changed, .renamed { color: #92400e; }
.drawing g.edge.added path { stroke: #16a34a; stroke-width: 3px; }
.drawing g.edge.removed path { stroke: #dc2626; stroke-width: 3px; stroke-dasharray: 6 4; }
.drawing g.edge.changed path { stroke: #d97706; stroke-width: 3px; }
.drawing g.node.added polygon, .drawing g.node.added path { stroke: #16a34a; stroke-width: 2px; }
.drawing g.node.removed polygon, .drawing g.node.removed path { stroke: #dc2626; stroke-width: 2px; }
.drawing g.node.changed polygon, .drawing g.node.renamed polygon { stroke: #d97706; stroke-width: 2px; }
.legend span { margin-right: 1.2em; font-weight: bold; }
</style>
)";

std::string valueText(const Json& v) {
    // Dumps on a single line. The replace handler puts a substitute character where the text is
    // not valid UTF-8; the default handler would throw and lose the whole page.
    return v.is_null() ? "(none)" : v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string fieldsTable(const std::vector<FieldChange>& fields, const char* cls) {
    html::Table t{cls, {"Field", "Old", "New"}, {}};
    for (const FieldChange& f : fields)
        t.rows.push_back({f.path, valueText(f.before), valueText(f.after)});
    return html::table(t);
}

std::string blockTitle(const BlockChange& b) {
    std::string t =
        "Block " + b.name + " (" + std::to_string(b.number) + ") " + changeWord(b.change);
    if (b.change == Change::Renamed) t += " from " + b.oldName;
    return t;
}

std::string summarySection(const ProjectChanges& p) {
    std::string out = "<section id=\"summary\">\n" + html::element("h2", "Summary") + "\n";
    out +=
        "<table "
        "class=\"summary\"><thead><tr><th>Station</th><th>Changes</th><th>Blocks</th></tr></"
        "thead><tbody>\n";
    // Every station gets a row, changed or not. The block links use blockAnchor, the same call
    // that gives the articles in stationSection their ids.
    for (const StationChanges& s : p.stations) {
        std::string blocks;
        for (const BlockChange& b : s.blocks)
            blocks += (blocks.empty() ? "" : ", ") +
                      html::link(blockAnchor(s.name, b.name), b.name) + " <span class=\"" +
                      changeWord(b.change) + "\">" + changeWord(b.change) + "</span>";
        out += "<tr><td>" +
               (s.empty() ? html::escape(s.name) : html::link(stationAnchor(s.name), s.name)) +
               "</td><td>" + html::escape(stationSummary(s)) + "</td><td>" + blocks +
               "</td></tr>\n";
    }
    out += "</tbody></table>\n";
    if (!p.project.empty())
        out += html::element("p", std::to_string(p.project.size()) +
                                      " field(s) of the project tables changed") +
               "\n";
    return out + "</section>\n";
}

// ---- the drawing of the changed blocks ----

struct Marks {
    std::map<std::string, Change> nodes;  // block name -> its change
    std::vector<const char*> edges;       // per edge of the drawing, in order: its class, or none
};

// Finds the station by name and stores its place in index, which also selects its entry in images
// and connections. When nothing matches, index is left as it was and the result is null.
const zqdesc::StationDesc* stationOf(const Snapshot& s, const std::string& name, size_t* index) {
    for (size_t i = 0; i < s.project.stations.size(); ++i)
        if (s.project.stations[i].name == name) {
            *index = i;
            return &s.project.stations[i];
        }
    return nullptr;
}

// A node id for a connection end: the tag when it names an instance of the
// station, else the label, else the tag.
std::string endId(const std::set<std::string>& instances, const ConnectionEnd& e) {
    // With instances {FIC100}, an end tagged FIC100 gives FIC100; an end tagged X1 with label L1
    // gives L1, and with no label X1.
    if (!e.tag.empty() && instances.count(e.tag)) return e.tag;
    return e.label.empty() ? e.tag : e.label;
}

// Collects the drawing of one station: first the changed blocks, then the changed connections,
// then the unchanged connections of B that touch a changed block. marks is filled alongside. The
// images and connections of both snapshots must be indexed like their stations.
wiring::Drawing changedDrawing(const StationChanges& s, const Snapshot& a, const Snapshot& b,
                               Marks* marks) {
    wiring::Drawing d;
    d.title = s.name;
    size_t ia = 0, ib = 0;
    const zqdesc::StationDesc* sa = stationOf(a, s.name, &ia);
    const zqdesc::StationDesc* sb = stationOf(b, s.name, &ib);
    // A station missing on either side gives a drawing without nodes, which drawingSection turns
    // into no output.
    if (!sa || !sb) return d;
    std::set<std::string> names;
    // Names from both sides, so that a removed block, found in A alone, is still recognised as a
    // block.
    for (const RecordRef& r : a.images[ia].records) names.insert(r.name);
    for (const RecordRef& r : b.images[ib].records) names.insert(r.name);

    std::set<std::string> drawn;
    auto addNode = [&](const std::string& id) {
        // The insert doubles as the test for a repeat: an id reached through several connections
        // becomes one node.
        if (id.empty() || !drawn.insert(id).second) return;
        const bool block = names.count(id) != 0;
        wiring::Node n;
        n.id = id;
        n.kind = block ? wiring::NodeKind::Block : wiring::nodeKindOf(id);
        zqekteda::InstanceContents in;  // B's terminals, else A's
        // B is asked first, so a changed block shows its new terminals; a removed one falls
        // through to A.
        if (block && (findInstance(b, ib, id, &in) || findInstance(a, ia, id, &in)))
            for (const auto& t : in.terminals) n.terminals.push_back(t.name);
        d.nodes.push_back(std::move(n));
    };
    for (const BlockChange& c : s.blocks) {
        // Blocks go in before any edge, so a changed block without connections is drawn as well.
        addNode(c.name);
        marks->nodes[c.name] = c.change;
    }
    // Every connection of B that touches a changed block, and the changed
    // connections of either side.
    std::set<std::string> changed;
    for (const BlockChange& c : s.blocks) changed.insert(c.name);
    auto addEdge = [&](const Connection& c, const char* mark) {
        wiring::Edge e{endId(names, c.source), c.source.item, endId(names, c.destination),
                       c.destination.item, 0};
        addNode(e.from);
        addNode(e.to);
        // The two pushes belong together: markSvg takes the class of edge i from marks->edges[i].
        // An edge added without its mark, even a null one, would shift the classes of all edges
        // after it.
        d.edges.push_back(std::move(e));
        marks->edges.push_back(mark);
    };
    std::set<std::pair<std::string, std::string>> marked;  // ends of the changed connections in B
    for (const ConnectionChange& c : s.connections) {
        // A changed connection is drawn twice, its old course marked removed and its new one
        // marked changed. An added or removed connection gives one edge.
        if (c.change == Change::Removed || c.change == Change::Changed)
            addEdge(c.before, changeWord(Change::Removed));
        if (c.change != Change::Removed) {
            addEdge(c.after, changeWord(c.change));
            marked.insert({endText(c.after.source), endText(c.after.destination)});
        }
    }
    for (const _ZQEConnectTbl& r : b.connections[ib]) {
        Connection c{{r.srcTag.str(), r.srcLabel.str(), r.srcItem.str()},
                     {r.dstTag.str(), r.dstLabel.str(), r.dstItem.str()},
                     r.unpaired};
        // Already drawn above with its mark; without this test the same connection would appear
        // again as an unmarked edge.
        if (marked.count({endText(c.source), endText(c.destination)})) continue;
        if (changed.count(endId(names, c.source)) || changed.count(endId(names, c.destination)))
            addEdge(c, nullptr);  // unchanged, drawn for context
    }
    return d;
}

// Adds the change classes to the drawing's nodes and edges: Graphviz numbers
// the edges in the order they were given.
void markSvg(std::string& svg, const Marks& marks) {
    // head ends just after the opening quote of the class attribute, so the next quote closes it
    // and the class goes in before that: class="edge" becomes class="edge added". A head that is
    // not in the text changes nothing.
    auto addClass = [&](const std::string& head, const char* cls) {
        const size_t at = svg.find(head);
        if (at == std::string::npos) return;
        const size_t q = svg.find('"', at + head.size());
        if (q != std::string::npos) svg.insert(q, std::string(" ") + cls);
    };
    // Graphviz counts edges from 1, hence i + 1: marks.edges[0] belongs to the element with id
    // edge1. A null mark leaves the edge in its plain style.
    for (size_t i = 0; i < marks.edges.size(); ++i) {
        if (marks.edges[i])
            addClass("<g id=\"edge" + std::to_string(i + 1) + "\" class=\"", marks.edges[i]);
    }
    // The id must be spelled exactly as the renderer writes it, including the idPart form of the
    // name, or the node stays unmarked.
    for (const auto& [name, change] : marks.nodes)
        addClass("<g id=\"node:" + markup::idPart(name) + "\" class=\"", changeWord(change));
}

// Returns nothing when there is no changed block or connection, a note when the drawing is too
// large or its layout fails, and otherwise the drawing with its legend. A failed drawing therefore
// does not stop the page.
std::string drawingSection(const StationChanges& s, const Snapshot& a, const Snapshot& b) {
    if (s.blocks.empty() && s.connections.empty()) return {};
    Marks marks;
    wiring::Drawing d = changedDrawing(s, a, b, &marks);
    if (d.nodes.empty()) return {};
    // Checked before rendering, so a drawing beyond the bound is not laid out at all; the text
    // says which bound was passed.
    const std::string beyond = wiring::beyondBound(d);
    if (!beyond.empty())
        return html::element("p", "The changed blocks are not drawn: " + beyond, "class=\"note\"") +
               "\n";
    std::string svg;
    try {
        svg = wiring::render(d, "svg");
    } catch (const std::runtime_error& e) {
        return html::element("p", std::string("The drawing cannot be laid out: ") + e.what(),
                             "class=\"note\"") +
               "\n";
    }
    markSvg(svg, marks);
    return html::element("h3", "Wiring of the changed blocks") +
           "\n<p class=\"legend\"><span class=\"added\">added</span><span "
           "class=\"removed\">removed</span>"
           "<span class=\"changed\">changed</span></p>\n<div class=\"drawing\">\n" +
           html::inlineSvg(svg) + "</div>\n";
}

std::string stationSection(const StationChanges& s, const Snapshot& a, const Snapshot& b) {
    std::string out = "<section class=\"station\" id=\"" + stationAnchor(s.name) + "\">\n" +
                      html::element("h2", "Station " + s.name + ": " + stationSummary(s)) + "\n";
    for (const BlockChange& c : s.blocks) {
        out += "<article class=\"block " + std::string(changeWord(c.change)) + "\" id=\"" +
               blockAnchor(s.name, c.name) + "\">\n" + html::element("h3", blockTitle(c)) + "\n";
        // Added, removed and renamed blocks come from compareBlocks without fields, so their
        // article is the title alone.
        if (!c.fields.empty()) out += fieldsTable(c.fields, "fields");
        out += "</article>\n";
    }
    if (!s.connections.empty()) {
        html::Table t{"connections", {"Change", "Old", "New"}, {}};
        for (const ConnectionChange& c : s.connections)
            t.rows.push_back({changeWord(c.change),
                              c.change == Change::Added ? "" : connectionText(c.before),
                              c.change == Change::Removed ? "" : connectionText(c.after)});
        out += html::element("h3", "Connections") + "\n" + html::table(t);
    }
    if (!s.other.empty())
        out += html::element("h3", "Other fields") + "\n" + fieldsTable(s.other, "other");
    return out + drawingSection(s, a, b) + "</section>\n";
}

}  // namespace

// Both names are part of the anchor, so blocks of the same name in two stations get different
// targets.
std::string blockAnchor(const std::string& station, const std::string& block) {
    return html::anchorId("block", station) + "-" + markup::idPart(block);
}

void writeChangesPage(const ProjectChanges& p, const Snapshot& a, const Snapshot& b,
                      std::ostream& out) {
    std::string body = kMarks;
    body += html::element("h1", "Changes from " + p.projectA + " to " + p.projectB) + "\n";
    body += html::element("p", "A: " + p.originA + " - B: " + p.originB, "class=\"note\"") + "\n";
    body += summarySection(p);
    for (const StationChanges& s : p.stations)
        if (!s.empty() && s.presence == Presence::Both) body += stationSection(s, a, b);
    if (!p.project.empty())
        body += "<section id=\"project\">\n" + html::element("h2", "Project tables") + "\n" +
                fieldsTable(p.project, "fields") + "</section>\n";
    out << html::page("Changes " + p.projectA + " to " + p.projectB, body);
}

}  // namespace zqversions
