// A station's wiring as a drawing: blocks with their terminals as ports,
// process I/O and word elements as nodes of their own, one edge per
// registered connection.
#pragma once
#include <string>
#include <vector>

namespace zqtool::wiring {

enum class NodeKind { Block, ProcessIo, WordElement, Other };

struct Node {
    std::string id;                       // tag name or label, unique in the drawing
    NodeKind kind = NodeKind::Block;
    std::vector<std::string> terminals;   // ports of a block
};

struct Edge {
    std::string from, fromPort;   // node id and the item of that end ("" for none);
    std::string to, toPort;       // an item that is a terminal of the node is its port
    int kind = 0;                 // connection kind 1..25, 0 when not known
};

struct Drawing {
    std::string title;
    std::vector<Node> nodes;
    std::vector<Edge> edges;
};

// The class of an element named by a label or tag.
NodeKind nodeKindOf(const std::string& id);

// The drawing as Graphviz source ("dot") or laid out as SVG ("svg"). Throws
// std::runtime_error when Graphviz fails.
std::string render(const Drawing& drawing, const std::string& format);

// The part of a drawing within depth edges of the node named around (either
// direction); every node when around is empty.
Drawing around(const Drawing& drawing, const std::string& around, int depth);

}  // namespace zqtool::wiring
