// Drawing through Graphviz's own library, in the process.
#include "wiring.h"

#include "markup/escape.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <zqektgen/cnct.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace zqtool::wiring {

namespace {

// Port names must be plain; terminals are, but a drawing may come from any
// table.
std::string portName(const std::string& terminal) { return "p_" + markup::idPart(terminal); }

void set(void* object, const char* name, const std::string& value) {
    agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()),
              const_cast<char*>(""));
}

// One colour per connection kind, so that kinds can be told apart; kind 0
// (not known) is drawn grey and dashed.
const char* const kKindColours[] = {
    "#6b7280", "#1d4ed8", "#15803d", "#b45309", "#7c3aed", "#be123c", "#0e7490",
    "#4d7c0f", "#a21caf", "#c2410c", "#0369a1", "#047857", "#9333ea", "#b91c1c",
    "#1e40af", "#166534", "#92400e", "#6d28d9", "#9f1239", "#155e75", "#3f6212",
    "#86198f", "#9a3412", "#075985", "#065f46", "#581c87"};

// Beyond this many edges a picture is laid out with less effort.
constexpr std::size_t kDenseEdges = 400;

int drawnKind(int kind) { return kind >= 0 && kind <= 25 ? kind : 0; }

// A node's text: its name, then the tag and comment it has, one a line.
std::string nodeText(const Node& node, std::string (*escaped)(std::string_view)) {
    std::string text = escaped(node.id);
    if (!node.tag.empty() && node.tag != node.id) text += "\\n" + escaped(node.tag);
    if (!node.comment.empty()) text += "\\n" + escaped(node.comment);
    return text;
}

bool isOutput(const std::string& terminal) {
    for (const IEdalTermDirTbl* row = TermTable; row && row->name; ++row)
        if (terminal == row->name) return row->dir == IEDAL_TERM_DIR_OUT;
    return false;
}

// A block as a record laid out from left to right: the terminals that
// receive, the name, the terminals that send.
std::string blockLabel(const Node& node, const std::unordered_map<std::string, bool>& sends) {
    std::string in, out;
    for (const std::string& t : node.terminals) {
        const auto known = sends.find(t);
        const bool sending = known != sends.end() ? known->second : isOutput(t);
        std::string& side = sending ? out : in;
        side += (side.empty() ? "" : "|") + std::string("<") + portName(t) + ">" +
                markup::dotRecordField(t);
    }
    std::string label = "{";
    if (!in.empty()) label += "{" + in + "}|";
    label += nodeText(node, markup::dotRecordField);
    if (!out.empty()) label += "|{" + out + "}";
    return label + "}";
}

void styleNode(Agnode_t* n, const Node& node, const std::unordered_map<std::string, bool>& sends,
               const std::string& linkPrefix) {
    switch (node.kind) {
    case NodeKind::Block:
        set(n, "shape", "record");
        set(n, "label", blockLabel(node, sends));
        if (!linkPrefix.empty()) set(n, "URL", "#" + linkPrefix + markup::idPart(node.id));
        break;
    case NodeKind::ProcessIo:
        set(n, "shape", "cds");
        set(n, "style", "filled");
        set(n, "fillcolor", "#dbeafe");
        break;
    case NodeKind::WordElement:
        set(n, "shape", "note");
        set(n, "style", "filled");
        set(n, "fillcolor", "#fef3c7");
        break;
    case NodeKind::Other:
        set(n, "shape", "ellipse");
        break;
    }
    if (node.kind != NodeKind::Block) set(n, "label", nodeText(node, markup::dotLabel));
    static const char* const kClasses[] = {"block", "pio", "word", "element"};
    set(n, "class", kClasses[static_cast<int>(node.kind)]);
    set(n, "id", "node:" + markup::idPart(node.id));
}

bool hasPort(const Node* n, const std::string& port) {
    if (!n || port.empty()) return false;
    for (const std::string& t : n->terminals)
        if (t == port) return true;
    return false;
}

void styleEdge(Agedge_t* e, const Edge& edge, const Node* from, const Node* to) {
    // An end that is no terminal of its node (a data item, a process I/O
    // item) is named on the edge instead.
    std::string items;
    if (hasPort(from, edge.fromPort))
        set(e, "tailport", portName(edge.fromPort) + ":e");
    else
        items = edge.fromPort;
    if (hasPort(to, edge.toPort))
        set(e, "headport", portName(edge.toPort) + ":w");
    else if (!edge.toPort.empty())
        items += (items.empty() ? "" : " -> ") + edge.toPort;
    const int kind = drawnKind(edge.kind);
    set(e, "color", kKindColours[kind]);
    if (kind == 0) set(e, "style", "dashed");
    // The kind's number beside the items, so that kinds are told apart
    // without colour too (print, colour blindness).
    const std::string number = kind ? std::to_string(kind) : "";
    if (!items.empty() || kind)
        set(e, "label",
            number + (number.empty() || items.empty() ? "" : ": ") + markup::dotLabel(items));
    set(e, "class", "connection kind" + std::to_string(kind));
}

// The kinds drawn with their colours, as a small table of its own.
void addLegend(Agraph_t* graph, const Drawing& drawing, const std::string& idPrefix) {
    const std::vector<int> kinds = kindsDrawn(drawing);
    if (kinds.empty()) return;
    std::string table =
        "<TABLE BORDER=\"0\" CELLBORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"3\">"
        "<TR><TD COLSPAN=\"2\"><B>Connection kinds</B></TD></TR>";
    for (int kind : kinds)
        table += "<TR><TD BGCOLOR=\"" + std::string(kKindColours[drawnKind(kind)]) +
                 "\" WIDTH=\"24\"></TD>"
                 "<TD ALIGN=\"LEFT\">" +
                 markup::dotHtmlText((kind ? std::to_string(kind) + " " : "") + kindName(kind)) +
                 "</TD></TR>";
    table += "</TABLE>";
    Agnode_t* legend = agnode(graph, const_cast<char*>("legend"), 1);
    char* html = agstrdup_html(graph, const_cast<char*>(table.c_str()));
    agsafeset(legend, const_cast<char*>("label"), html, const_cast<char*>(""));
    agstrfree(graph, html);
    set(legend, "shape", "plaintext");
    set(legend, "id", idPrefix + "legend");
    set(legend, "class", "legend");
}

struct Graph {
    Agraph_t* graph = nullptr;
    GVC_t* gvc = nullptr;
    bool laidOut = false;
    ~Graph() {
        if (graph && laidOut) gvFreeLayout(gvc, graph);
        if (graph) agclose(graph);
    }
};

// The graph's source as written, without layout.
std::string source(Agraph_t* graph) {
    char* data = nullptr;
    size_t length = 0;
    FILE* f = open_memstream(&data, &length);
    if (!f) throw std::runtime_error("no memory for the drawing");
    const int rc = agwrite(graph, f);
    // The stream's buffer and length can be relied on only after a flush or close, so the close
    // comes before data is used.
    std::fclose(f);
    // Takes the buffer before rc is tested, so a failed write frees it too.
    std::unique_ptr<char, void (*)(void*)> owned(data, std::free);
    if (rc != 0) throw std::runtime_error("Graphviz cannot write the graph");
    return std::string(data, length);
}

std::string inches(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

void build(Agraph_t* graph, const Drawing& drawing, const std::string& linkPrefix,
           const std::string& idPrefix) {
    set(graph, "rankdir", "LR");
    if (!idPrefix.empty()) set(graph, "id", idPrefix + "graph");
    set(graph, "fontname", "Helvetica");
    set(graph, "size", inches(kMaxWidthInches) + "," + inches(kMaxHeightInches));
    set(graph, "nodesep", "0.3");
    // Dense pictures get less of Graphviz's effort: fewer rounds of crossing
    // minimisation and network simplex, and straight edges past routed
    // splines, which take most of the time of a picture of hundreds of edges.
    if (drawing.edges.size() > kDenseEdges) {
        set(graph, "mclimit", "0.1");
        set(graph, "nslimit", "1");
        set(graph, "splines", "line");
    }
    set(graph, "ranksep", "0.8");
    agattr(graph, AGNODE, const_cast<char*>("fontname"), const_cast<char*>("Helvetica"));
    agattr(graph, AGNODE, const_cast<char*>("fontsize"), const_cast<char*>("11"));
    agattr(graph, AGEDGE, const_cast<char*>("fontname"), const_cast<char*>("Helvetica"));
    agattr(graph, AGEDGE, const_cast<char*>("fontsize"), const_cast<char*>("9"));
    std::unordered_map<std::string, const Node*> byId;
    std::unordered_map<std::string, std::unordered_map<std::string, bool>>
        sends;  // node -> port -> sends
    for (const Node& n : drawing.nodes) byId.emplace(n.id, &n);
    for (const Edge& e : drawing.edges) {
        if (!e.fromPort.empty()) sends[e.from].emplace(e.fromPort, true);
        if (!e.toPort.empty()) sends[e.to].emplace(e.toPort, false);
    }
    // Node names are identifiers of our own: Graphviz reads escapes in
    // names and writes them unescaped into the SVG.
    auto nodeOf = [&](const std::string& id) {
        const std::string name = markup::idPart(id);
        return agnode(graph, const_cast<char*>(name.c_str()), 1);
    };
    auto find = [&](const std::string& id) -> const Node* {
        const auto found = byId.find(id);
        return found == byId.end() ? nullptr : found->second;
    };
    for (const Node& node : drawing.nodes)
        styleNode(nodeOf(node.id), node, sends[node.id], linkPrefix);
    for (const Edge& edge : drawing.edges) {
        Agedge_t* e = agedge(graph, nodeOf(edge.from), nodeOf(edge.to), nullptr, 1);
        styleEdge(e, edge, find(edge.from), find(edge.to));
    }
    addLegend(graph, drawing, idPrefix);
}

}  // namespace

Renderer::Renderer() : context_(gvContext()) {
    if (!context_) throw std::runtime_error("Graphviz cannot start");
}

Renderer::~Renderer() { gvFreeContext(static_cast<GVC_t*>(context_)); }

std::string Renderer::render(const Drawing& drawing, const std::string& format,
                             const std::string& linkPrefix, const std::string& idPrefix) {
    if (format != "dot" && format != "svg")
        throw std::runtime_error("unknown drawing format " + format);
    Graph g;
    g.gvc = static_cast<GVC_t*>(context_);
    const std::string graphName = markup::idPart(drawing.title);
    g.graph = agopen(const_cast<char*>(graphName.c_str()), Agdirected, nullptr);
    if (!g.graph) throw std::runtime_error("Graphviz cannot create a graph");
    build(g.graph, drawing, linkPrefix, markup::idPart(idPrefix));
    if (format == "dot") return markup::graphvizOutput(source(g.graph));
    if (gvLayout(g.gvc, g.graph, "dot") != 0)
        throw std::runtime_error("Graphviz cannot lay the graph out");
    g.laidOut = true;
    char* data = nullptr;
    unsigned int length = 0;
    if (gvRenderData(g.gvc, g.graph, "svg", &data, &length) != 0 || !data)
        throw std::runtime_error("Graphviz cannot render " + format);
    std::unique_ptr<char, void (*)(char*)> owned(data, gvFreeRenderData);
    return markup::graphvizOutput(std::string(data, length));
}

std::string render(const Drawing& drawing, const std::string& format) {
    Renderer r;
    return r.render(drawing, format);
}

}  // namespace zqtool::wiring
