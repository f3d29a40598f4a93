// Drawing through Graphviz's own library, in the process.
#include "wiring.h"

#include "markup/escape.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace zqtool::wiring {

namespace {

// Port names must be plain; terminals are, but a drawing may come from any
// table.
std::string portName(const std::string& terminal) { return "p_" + markup::idPart(terminal); }

void set(void* object, const char* name, const std::string& value) {
    agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()), const_cast<char*>(""));
}

void styleNode(Agnode_t* n, const Node& node) {
    switch (node.kind) {
        case NodeKind::Block: {
            std::string ports;
            for (const std::string& t : node.terminals)
                ports += (ports.empty() ? "" : "|") + std::string("<") + portName(t) + ">" + markup::dotRecordField(t);
            set(n, "shape", "record");
            set(n, "label", ports.empty() ? markup::dotRecordField(node.id) : "{" + markup::dotRecordField(node.id) + "|{" + ports + "}}");
            break;
        }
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
    if (node.kind != NodeKind::Block) set(n, "label", markup::dotLabel(node.id));
    static const char* const kClasses[] = {"block", "pio", "word", "element"};
    set(n, "class", kClasses[static_cast<int>(node.kind)]);
    set(n, "id", "node:" + markup::idPart(node.id));
}

// One colour per connection kind, so that kinds can be told apart; kind 0
// (not known) is drawn grey and dashed.
const char* const kKindColours[] = {"#6b7280", "#1d4ed8", "#15803d", "#b45309", "#7c3aed",
                                    "#be123c", "#0e7490", "#4d7c0f", "#a21caf", "#c2410c",
                                    "#0369a1", "#047857", "#9333ea", "#b91c1c", "#1e40af",
                                    "#166534", "#92400e", "#6d28d9", "#9f1239", "#155e75",
                                    "#3f6212", "#86198f", "#9a3412", "#075985", "#065f46",
                                    "#581c87"};

void styleEdge(Agedge_t* e, const Edge& edge, const Node* from, const Node* to) {
    auto hasPort = [](const Node* n, const std::string& port) {
        if (!n || port.empty()) return false;
        for (const std::string& t : n->terminals)
            if (t == port) return true;
        return false;
    };
    // An end that is no terminal of its node (a data item, a process I/O
    // item) is named on the edge instead.
    std::string items;
    if (hasPort(from, edge.fromPort)) set(e, "tailport", portName(edge.fromPort));
    else items = edge.fromPort;
    if (hasPort(to, edge.toPort)) set(e, "headport", portName(edge.toPort));
    else if (!edge.toPort.empty()) items += (items.empty() ? "" : " -> ") + edge.toPort;
    const int kind = edge.kind >= 0 && edge.kind <= 25 ? edge.kind : 0;
    set(e, "color", kKindColours[kind]);
    if (kind == 0) set(e, "style", "dashed");
    std::string label = kind ? "kind " + std::to_string(kind) : std::string();
    if (!items.empty()) label += (label.empty() ? "" : "\\n") + markup::dotLabel(items);
    if (!label.empty()) set(e, "label", label);
    set(e, "class", "connection kind" + std::to_string(kind));
}

struct GraphvizSession {
    GVC_t* gvc = gvContext();
    Agraph_t* graph = nullptr;
    bool laidOut = false;
    ~GraphvizSession() {
        if (graph && laidOut) gvFreeLayout(gvc, graph);
        if (graph) agclose(graph);
        if (gvc) gvFreeContext(gvc);
    }
};

// The graph's source as written, without layout.
std::string source(Agraph_t* graph) {
    char* data = nullptr;
    size_t length = 0;
    FILE* f = open_memstream(&data, &length);
    if (!f) throw std::runtime_error("no memory for the drawing");
    const int rc = agwrite(graph, f);
    std::fclose(f);
    std::unique_ptr<char, void (*)(void*)> owned(data, std::free);
    if (rc != 0) throw std::runtime_error("Graphviz cannot write the graph");
    return std::string(data, length);
}

}  // namespace

std::string render(const Drawing& drawing, const std::string& format) {
    if (format != "dot" && format != "svg") throw std::runtime_error("unknown drawing format " + format);
    GraphvizSession s;
    if (!s.gvc) throw std::runtime_error("Graphviz cannot start");
    const std::string graphName = markup::idPart(drawing.title);
    s.graph = agopen(const_cast<char*>(graphName.c_str()), Agdirected, nullptr);
    if (!s.graph) throw std::runtime_error("Graphviz cannot create a graph");
    set(s.graph, "rankdir", "LR");
    set(s.graph, "fontname", "Helvetica");
    agattr(s.graph, AGNODE, const_cast<char*>("fontname"), const_cast<char*>("Helvetica"));
    agattr(s.graph, AGEDGE, const_cast<char*>("fontname"), const_cast<char*>("Helvetica"));
    agattr(s.graph, AGEDGE, const_cast<char*>("fontsize"), const_cast<char*>("9"));
    // Node names are identifiers of our own: Graphviz reads escapes in
    // names and writes them unescaped into the SVG.
    auto nodeOf = [&](const std::string& id) {
        const std::string name = markup::idPart(id);
        return agnode(s.graph, const_cast<char*>(name.c_str()), 1);
    };
    auto find = [&](const std::string& id) -> const Node* {
        for (const Node& n : drawing.nodes)
            if (n.id == id) return &n;
        return nullptr;
    };
    for (const Node& node : drawing.nodes) styleNode(nodeOf(node.id), node);
    for (const Edge& edge : drawing.edges) {
        Agedge_t* e = agedge(s.graph, nodeOf(edge.from), nodeOf(edge.to), nullptr, 1);
        styleEdge(e, edge, find(edge.from), find(edge.to));
    }
    if (format == "dot") return markup::graphvizOutput(source(s.graph));
    if (gvLayout(s.gvc, s.graph, "dot") != 0) throw std::runtime_error("Graphviz cannot lay the graph out");
    s.laidOut = true;
    char* data = nullptr;
    unsigned int length = 0;
    if (gvRenderData(s.gvc, s.graph, "svg", &data, &length) != 0 || !data)
        throw std::runtime_error("Graphviz cannot render " + format);
    std::unique_ptr<char, void (*)(char*)> owned(data, gvFreeRenderData);
    return markup::graphvizOutput(std::string(data, length));
}

}  // namespace zqtool::wiring
