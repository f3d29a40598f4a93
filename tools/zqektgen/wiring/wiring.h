// A station's wiring as a drawing: blocks with their terminals as ports,
// process I/O and word elements as nodes of their own, one edge per
// registered connection, drawn with the signal flowing from left to right.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace zqtool::wiring {

enum class NodeKind { Block, ProcessIo, WordElement, Other };

struct Node {
    std::string id;  // tag name or label, unique in the drawing
    NodeKind kind = NodeKind::Block;
    std::vector<std::string> terminals;  // ports of a block
    std::string tag, comment;            // an element's tag and the comment of tag or block
};

struct Edge {
    std::string from, fromPort;  // node id and the item of that end ("" for none);
    std::string to, toPort;      // an item that is a terminal of the node is its port
    int kind = 0;                // connection kind 1..25, 0 when not known
};

struct Drawing {
    std::string title;
    std::vector<Node> nodes;
    std::vector<Edge> edges;
};

// The class of an element named by a label or tag.
NodeKind nodeKindOf(const std::string& id);

// What lies within depth connections of centre; the whole drawing when
// centre is empty.
Drawing around(const Drawing& drawing, const std::string& centre, int depth);

// The drawing with every edge running from the sending end to the receiving
// one, whichever end registered it: an end at an input terminal receives,
// one at an output terminal sends. Terminals that no edge uses are dropped
// unless allTerminals is set.
Drawing flowing(const Drawing& drawing, bool allTerminals);

// The connected groups of blocks (control loops), each as a drawing of its
// own with the elements its blocks are joined to, in the order of their
// first block; titled "TITLE loop N". Blocks without any connection are in
// no group.
std::vector<Drawing> loops(const Drawing& drawing);

// The most one drawing holds: beyond it Graphviz's layout takes minutes and
// the picture is no longer readable on a screen.
constexpr std::size_t kMaxDrawnNodes = 300;
constexpr std::size_t kMaxDrawnEdges = 1200;

// Empty when the drawing is within the bound, else why not, in a sentence.
std::string beyondBound(const Drawing& drawing);

// The largest picture on a screen of 1920 pixels, three screens high:
// Graphviz's size, in inches of 96 pixels.
constexpr double kMaxWidthInches = 20.0, kMaxHeightInches = 33.75;

// Lays drawings out in one Graphviz context: as Graphviz source ("dot") or
// SVG ("svg"), with a legend of the connection kinds drawn. With a
// linkPrefix, each block links to the anchor prefix + its id on the page
// around the drawing; with an idPrefix, the ids Graphviz makes up and the
// legend's start with it, so that pictures can share a page. Throws
// std::runtime_error when Graphviz fails or the format is unknown.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    std::string render(const Drawing& drawing, const std::string& format,
                       const std::string& linkPrefix = "", const std::string& idPrefix = "");

private:
    void* context_;
};

// One drawing, with a renderer of its own.
std::string render(const Drawing& drawing, const std::string& format);

// The connection kinds that the drawing's edges have, ascending, 0 (not
// known) included when an edge has it.
std::vector<int> kindsDrawn(const Drawing& drawing);

// What a connection kind is, in a few words: the library's text.
std::string kindName(int kind);

}  // namespace zqtool::wiring
