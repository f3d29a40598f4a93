/*
 * Gathers all that is known of one station into a StationReport, then writes it as a single page.
 * collectStationReport() reads the blocks with their initial and kept values, then the connect
 * table, then the wiring drawing, which it splits into loops and renders. writeHtml() only formats
 * the result, section by section. Connections and drawing edges are matched by index: connection i
 * of the table is edge i of the wiring, and the row anchors and links rest on that. Each section
 * also collects the words the page's filter searches.
 */
#include "htmlreport/station_report.h"

#include "cnctview.h"
#include "htmlreport/codes.h"
#include "htmlreport/html.h"
#include "htmlreport/loop_index.h"
#include "keptdata/initvalues.h"
#include "keptdata/keptdata.h"
#include "values.h"
#include "stationinfo.h"
#include "wiring/station_drawing.h"
#include "wiring/wiring.h"

#include <zqeeda/zqeeda_ref.h>
#include <zqekteda/tuning_data.h>

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <unordered_map>

namespace zqtool::htmlreport {

namespace {

// The value of each data item, first element: the initial one the kept
// data starts from (the last entry at its address, as the build lays them
// down) and the one the instance's kept data holds, when given.
std::map<std::string, ItemValues> itemValues(const InstanceView& v,
                                             const zqekteda::TuningInstance* kept) {
    std::map<std::string, ItemValues> out;
    std::vector<InitEntry> entries;
    // Entries from a read that failed are not used; the items then keep their default initial
    // text.
    if (!collectInitValues(v.number, v.name.c_str(), true, entries)) entries.clear();
    for (const ItemView& it : v.items) {
        // Each item gets an entry here, even if neither value is found below.
        ItemValues& values = out[it.name];
        const size_t size = it.cnct.elemSize;
        // An item without an initial entry is compared with zeros, so a kept value that is not all
        // zeros counts as changed.
        std::vector<uint8_t> start(size, 0);
        for (const InitEntry& e : entries) {
            const IEdalItemInit& x = e.entry;
            // There is no break after a match: a later entry at the same address replaces the
            // earlier one.
            if (x.addr1 != it.cnct.addr1 || x.addr2 != it.cnct.addr2) continue;
            // The value may run on from value into reserved3, so the length is held to the two
            // fields together.
            const size_t n = std::min<size_t>(x.elemSize, sizeof x.value + sizeof x.reserved3);
            values.initial = valueText(x.dataType, x.value, n);
            // Cleared again so that no bytes of an earlier, longer entry stay behind a shorter
            // one. For an item of 8 bytes, a last entry of 4 gives its 4 bytes and then 4 zeros.
            std::fill(start.begin(), start.end(), 0);
            std::copy(x.value, x.value + std::min(n, size), start.begin());
        }
        if (!kept) continue;
        const std::vector<uint8_t> bytes = keptBytesAt(*kept, it.cnct.addr1, it.cnct.addr2, size);
        // Without bytes at this address the kept text and the changed flag keep their defaults.
        if (bytes.empty()) continue;
        values.kept = valueText(it.cnct.dataType, bytes.data(), bytes.size());
        // The comparison is on raw bytes, not on the texts, so a difference that the printed value
        // does not show still counts. A different number of bytes counts as well.
        values.changed = bytes != start;
    }
    return out;
}

// Lists the station's instances, then opens the station and collects each one with its values
// before closing it. A failure to list or open returns the code with a message in why; missing
// kept data is no failure and goes to keptWhy.
int readBlocks(const std::string& project, const std::string& station, StationReport* r,
               std::string* why) {
    std::vector<InstanceRow> rows;
    // IEdalInstOpen takes writable character pointers, so it gets copies instead of the const
    // arguments.
    std::string p = project, s = station;
    int rc = stationInstances(project, station, &rows);
    if (rc == 0) rc = IEdalInstOpen(p.data(), s.data());
    if (rc != 0) {
        // The close is called on this path too, whether the listing or the open failed.
        IEdalInstClose();
        *why = "cannot open station " + station + " of project " + project;
        return rc;
    }
    // A project without kept data (or with a damaged file) still gets its
    // page, which says why the kept values are missing.
    zqekteda::TuningData data;
    const bool keeps = zqekteda::readProjectTuningData(project, station, &data, &r->keptWhy);
    // blocksSection() prints its note whenever keptWhy holds text, so it must be empty once the
    // kept data has been read.
    if (keeps) r->keptWhy.clear();
    for (const InstanceRow& row : rows) {
        InstanceView v;
        // An instance that cannot be collected, or that is not a block, is left out without a
        // message.
        if (collectInstance(row.name, v) && v.block) {
            // The values must be taken before v is moved into blocks. They are filed under the
            // block's name, by which blocksSection() finds them again; a null instance leaves only
            // the initial values.
            r->values[v.name] =
                itemValues(v, keeps ? zqekteda::findTuningInstance(data, v.name) : nullptr);
            r->blocks.push_back(std::move(v));
        }
    }
    IEdalInstClose();
    return 0;
}

// Copies the connect table row by row. No row may be skipped or reordered here, since a row's
// index is also its edge in the drawing and the number in its anchor.
int readConnections(const std::string& project, const std::string& station,
                    const wiring::KnownKinds& kinds, std::vector<ConnectionRow>* out,
                    std::string* why) {
    std::vector<_ZQEConnectTbl> rows;
    if (int code = readConnectTable(project, station, &rows, why)) return code;
    // The index is built once for the whole table and then asked for each row.
    const wiring::KindIndex index(kinds);
    for (const _ZQEConnectTbl& c : rows)
        out->push_back(ConnectionRow{c.srcTag.str(), c.srcLabel.str(), c.srcItem.str(),
                                     c.dstTag.str(), c.dstLabel.str(), c.dstItem.str(),
                                     c.unpaired != 0, index.kindOf(c)});
    return 0;
}

// ---- the page -------------------------------------------------------------

// Anchors: a block by its tag, an element by its node id, a connection by
// its place in the connect table, a loop by its number.
std::string blockAnchor(const std::string& name) { return html::anchorId("b", name); }
std::string elementAnchor(const std::string& id) { return html::anchorId("e", id); }
// Counted from 1, so that connection 0 gets "c-1" and the anchor agrees with the number shown in
// the table.
std::string connectionAnchor(size_t i) { return "c-" + std::to_string(i + 1); }
// The number is the loop's index in the report plus 1. The table of contents, the loop table and
// the figures all take the anchor from here.
std::string loopAnchor(size_t i) { return "loop-" + std::to_string(i + 1); }

// Kind 0 stands for a kind that is not known.
std::string kindText(int kind) { return kind ? std::to_string(kind) : "-"; }

// What the page knows of the drawing's nodes, by id.
struct Nodes {
    // The pointers lead into the drawing's own nodes, so the drawing must outlive this object and
    // its node list must not change meanwhile.
    std::unordered_map<std::string, const wiring::Node*> byId;
    explicit Nodes(const wiring::Drawing& d) {
        // If two nodes share an id, emplace keeps the first.
        for (const wiring::Node& n : d.nodes) byId.emplace(n.id, &n);
    }
    const wiring::Node* find(const std::string& id) const {
        const auto f = byId.find(id);
        return f == byId.end() ? nullptr : f->second;
    }
    // Picks the anchor that the node's own section writes: a block's section or an element's row.
    // An id that no node has is treated as an element.
    std::string anchor(const std::string& id) const {
        const wiring::Node* n = find(id);
        return n && n->kind == wiring::NodeKind::Block ? blockAnchor(id) : elementAnchor(id);
    }
};

// The node ids of connection i's ends in registration order: the
// drawing's edge i, which runs the other way when the signal does.
struct Ends {
    std::string src, dst;
};
Ends endsOf(const StationReport& r, size_t i) {
    // Without an edge both ends stay empty, and endCell() then shows the text without a link.
    if (i >= r.wiring.edges.size()) return {};
    const wiring::Edge& e = r.wiring.edges[i];
    const ConnectionRow& c = r.connections[i];
    // Say A.OUT is connected to B.IN. An edge from A at OUT to B at IN matches and gives A, B. If
    // the signal runs the other way, the edge starts at B with port IN, the test fails, and
    // swapping its ends gives A, B again. The test of e.from is needed where both items have the
    // same name, since the ports alone then match in either direction.
    const bool same = e.fromPort == c.srcItem && e.toPort == c.dstItem &&
                      (e.from == c.srcTag || e.from == c.srcLabel);
    return same ? Ends{e.from, e.to} : Ends{e.to, e.from};
}

// The number is joined to "kind" so that the filter can ask for a kind without also matching
// digits in tags. An unknown kind can be found as "kind0".
std::string connectionWords(const ConnectionRow& c) {
    return c.srcTag + " " + c.srcLabel + " " + c.srcItem + " " + c.dstTag + " " + c.dstLabel + " " +
           c.dstItem + " kind" + std::to_string(c.kind) + " " + wiring::kindName(c.kind);
}

html::Cell endCell(const Nodes& nodes, const std::string& id, const std::string& text) {
    // An empty text would make a link with nothing to click, and an empty id one that leads
    // nowhere.
    if (text.empty() || id.empty()) return html::Cell(text);
    return html::Cell(text, nodes.anchor(id));
}

std::string connectionsSection(const StationReport& r, const Nodes& nodes) {
    html::Table t{"connections",
                  {"#", "Source tag", "Source label", "Source item", "Destination tag",
                   "Destination label", "Destination item", "Kind", "Paired", "Kind means"},
                  {}};
    for (size_t i = 0; i < r.connections.size(); ++i) {
        const ConnectionRow& c = r.connections[i];
        const Ends ends = endsOf(r, i);
        // The cells must follow the order of the headers above. The first one links to its own
        // row, which gives the reader an address for this connection, and tag and label both lead
        // to the same node.
        t.rows.push_back(html::Row(
            {html::Cell(std::to_string(i + 1), connectionAnchor(i)),
             endCell(nodes, ends.src, c.srcTag), endCell(nodes, ends.src, c.srcLabel), c.srcItem,
             endCell(nodes, ends.dst, c.dstTag), endCell(nodes, ends.dst, c.dstLabel), c.dstItem,
             kindText(c.kind), c.unpaired ? "no" : "yes", c.kind ? wiring::kindName(c.kind) : "-"},
            connectionAnchor(i), connectionWords(c)));
    }
    std::string out =
        "<section id=\"connections\">\n" +
        html::element("h2", "Connections (" + std::to_string(r.connections.size()) + ")") + "\n";
    // Kinds come only from a connect run, so the note tells the reader why the column is empty
    // without one.
    out += r.run
               ? html::element("p",
                               "Kinds as the connect run of sheet " + r.run->sheet + " found them.",
                               "class=\"note\"")
               : html::element("p", "No connect run given: kinds are not known.", "class=\"note\"");
    out += "\n" + (t.rows.empty() ? "<p class=\"none\">No connections.</p>\n" : html::table(t));
    return out + "</section>\n";
}

// Lists only the rows that did not get through: malformed ones with their fault, refused ones with
// the result code and its meaning. Accepted rows appear in the counts alone.
std::string refusedSection(const bulk::Run& run) {
    const bulk::Summary s = bulk::summarise(run);
    html::Table t{
        "refused", {"Line", "Type", "Own", "Own item", "Target", "Result", "Meaning"}, {}};
    for (const bulk::RowOutcome& o : run.rows) {
        const bulk::SheetRow& row = o.row;
        // This must be tested first, because a row that was not analysed has no result to judge.
        // Its fault takes the place of the meaning.
        if (!o.analysed)
            t.rows.push_back(
                html::Row({std::to_string(row.line), "", "", "", "", "malformed", row.fault}, "",
                          "malformed " + row.fault));
        else if (!o.accepted())
            t.rows.push_back(
                html::Row({std::to_string(row.line), row.type, row.own, row.ownItem, row.target,
                           std::to_string(o.result), cnctResultMeaning(o.result)},
                          "", row.type + " " + row.own + " " + row.ownItem + " " + row.target));
    }
    std::string out =
        "<section id=\"run\">\n" + html::element("h2", "Refused and malformed rows") + "\n";
    out += html::element("p",
                         "Sheet " + run.sheet + (run.dryRun ? " (dry run)" : "") + ": " +
                             std::to_string(s.rows) + " rows, " + std::to_string(s.accepted) +
                             " accepted, " + std::to_string(s.refused) + " refused, " +
                             std::to_string(s.malformed) + " malformed.",
                         "class=\"summary\"");
    out += "\n" +
           (t.rows.empty() ? "<p class=\"none\">Every row was accepted.</p>\n" : html::table(t));
    return out + "</section>\n";
}

// Built from the station's whole wiring, so that one legend serves all the loop pictures.
std::string legend(const wiring::Drawing& d) {
    std::string out = "<dl class=\"legend\">\n";
    for (int kind : wiring::kindsDrawn(d))
        out += html::element("dt", kind ? "Kind " + std::to_string(kind) : "Kind not known") +
               html::element("dd", wiring::kindName(kind)) + "\n";
    return out + "</dl>\n";
}

std::string drawingsSection(const StationReport& r) {
    std::string out =
        "<section id=\"wiring\">\n" +
        html::element("h2", "Wiring by loop (" + std::to_string(r.loops.size()) + ")") + "\n";
    // This early return has to close the section itself.
    if (r.loops.empty())
        return out + "<p class=\"none\">No connected blocks to draw.</p>\n</section>\n";
    out += html::element(
               "p",
               "Each connected group of blocks on its own; the signal flows from left to right. "
               "A block in a drawing links to its details.",
               "class=\"note\"") +
           "\n";
    out += legend(r.wiring);
    // The table comes before the pictures and links down to them through loopAnchor(i), the id
    // that each figure below carries.
    html::Table index{"loops", {"Loop", "Blocks", "Connections"}, {}};
    for (size_t i = 0; i < r.loops.size(); ++i)
        index.rows.push_back(
            html::Row({html::Cell(r.loops[i].loop.title, loopAnchor(i)),
                       loopBlocks(r.loops[i].loop), std::to_string(r.loops[i].loop.edges.size())},
                      "", loopWords(r.loops[i].loop)));
    out += html::table(index);
    for (size_t i = 0; i < r.loops.size(); ++i) {
        const LoopPicture& p = r.loops[i];
        const std::string caption = p.loop.title + ": " + loopBlocks(p.loop);
        // The picture is empty for a loop beyond the drawing bound; see collectStationReport().
        if (!p.svg.empty()) {
            std::string figure = html::drawingInset(loopAnchor(i), caption, p.svg);
            // The attributes go in directly behind the class, giving <figure class="drawing"
            // data-filter="..." id="loop-1">. The string measured here must equal the start of
            // what drawingInset() writes, or the insertion lands inside other markup.
            figure.insert(std::string("<figure class=\"drawing\"").size(),
                          html::filterAttributes(loopWords(p.loop)));
            out += figure;
        } else {
            // The figure keeps the loop's id even without a picture, so that links from the
            // contents and the loop table still arrive.
            out +=
                "<figure class=\"drawing\"" + html::attribute("id", loopAnchor(i)) + ">" +
                html::element("figcaption", caption) +
                html::element(
                    "p", p.beyond + ": not drawn here; draw parts of it with graph --around TAG.",
                    "class=\"note\"") +
                "</figure>\n";
        }
    }
    return out + "</section>\n";
}

// Three answers: "-" when there is no kept value to compare, otherwise "yes" or "no". The flag is
// tested too, so a changed item whose kept text happens to be "-" still reads "yes".
std::string changedText(const ItemValues& v) {
    if (v.kept == "-" && !v.changed) return "-";
    return v.changed ? "yes" : "no";
}

std::string itemsTable(const InstanceView& v, const std::map<std::string, ItemValues>& values) {
    html::Table t{"items",
                  {"Item", "Type", "Initial value", "Kept value", "Changed", "Address", "Size",
                   "Dimensions", "Dictionary", "Uses"},
                  {}};
    // Stands in for an item without values, so that the row below needs no special case.
    static const ItemValues kNone;
    for (const ItemView& it : v.items) {
        const auto found = values.find(it.name);
        const ItemValues& x = found == values.end() ? kNone : found->second;
        html::Row row({it.name, dataTypeWords(it.cnct.dataType), x.initial, x.kept, changedText(x),
                       std::to_string(it.addr1) + "," + std::to_string(it.addr2),
                       std::to_string(it.cnct.elemSize),
                       std::to_string(it.dim1) + "x" + std::to_string(it.dim2),
                       std::to_string(it.dictNo), usesText(it.uses)});
        // The style sheet colours rows of this class.
        if (x.changed) row.cls = "changed";
        t.rows.push_back(std::move(row));
    }
    return t.rows.empty() ? "<p class=\"none\">No data items.</p>\n" : html::table(t);
}

std::string sItemsTable(const InstanceView& v) {
    html::Table t{"sitems", {"S-item", "Uses"}, {}};
    for (const SItemView& s : v.sItems) t.rows.push_back({s.name, usesText(s.uses)});
    return t.rows.empty() ? "<p class=\"none\">No S-items.</p>\n" : html::table(t);
}

// The placeholder "(unnamed)" is for display only; the direction is looked up by the name as
// stored.
std::string terminalsTable(const InstanceView& v) {
    html::Table t{
        "terminals", {"Terminal", "Data item", "Type", "Direction", "Method", "Connection"}, {}};
    for (const TermView& term : v.terminals)
        t.rows.push_back({term.name.empty() ? "(unnamed)" : term.name,
                          term.dataItem.empty() ? "-" : term.dataItem, std::to_string(term.type),
                          directionWords(term.name, term.direction), methodWords(term.method),
                          std::to_string(term.cnct.cnct1) + "," + std::to_string(term.cnct.cnct2) +
                              "," + std::to_string(term.cnct.cnct3)});
    return t.rows.empty() ? "<p class=\"none\">No terminals.</p>\n" : html::table(t);
}

// The connections of one node, in and out as the signal flows, each with
// its other end and a link to its row.
struct NodeLinks {
    // These are indices into the wiring's edges and the connections alike.
    std::vector<size_t> in, out;
};
// Direction here is that of the signal, taken from the edge, not the order in which the connection
// was registered. A connection from a node to itself is filed under both in and out of that node.
std::unordered_map<std::string, NodeLinks> linksByNode(const StationReport& r) {
    std::unordered_map<std::string, NodeLinks> links;
    // Bounded by the shorter list, since an index is used for both.
    for (size_t i = 0; i < r.wiring.edges.size() && i < r.connections.size(); ++i) {
        links[r.wiring.edges[i].to].in.push_back(i);
        links[r.wiring.edges[i].from].out.push_back(i);
    }
    return links;
}

// Builds a block's connection table and, along the way, appends the other ends and the kinds to
// words, so that the filter finds a block by its neighbours too. A null links means the node has
// no connections.
std::string nodeConnections(const StationReport& r, const Nodes& nodes, const NodeLinks* links,
                            std::string* words) {
    if (!links) return "<p class=\"none\">No connections.</p>\n";
    html::Table t{"block-connections",
                  {"Flow", "Item here", "Other end", "Its item", "Kind", "Connection"},
                  {}};
    // One function serves both directions. For an incoming signal this node is the edge's to end,
    // so the item here is toPort and the other end's item is fromPort; for an outgoing one it is
    // the reverse.
    const auto add = [&](size_t i, bool in) {
        const wiring::Edge& e = r.wiring.edges[i];
        const std::string& other = in ? e.from : e.to;
        const wiring::Node* n = nodes.find(other);
        // The tag is added only where it tells more than the id.
        const std::string otherText =
            other + (n && !n->tag.empty() && n->tag != other ? " " + n->tag : "");
        t.rows.push_back({in ? "in" : "out", in ? e.toPort : e.fromPort,
                          html::Cell(otherText, nodes.anchor(other)), in ? e.fromPort : e.toPort,
                          e.kind ? std::to_string(e.kind) + " " + wiring::kindName(e.kind) : "-",
                          html::Cell("#" + std::to_string(i + 1), connectionAnchor(i))});
        *words +=
            " " + otherText + " kind" + std::to_string(e.kind) + " " + wiring::kindName(e.kind);
    };
    for (size_t i : links->in) add(i, true);
    for (size_t i : links->out) add(i, false);
    return html::table(t);
}

std::string blocksSection(const StationReport& r, const Nodes& nodes,
                          const std::unordered_map<std::string, NodeLinks>& links) {
    std::string out = "<section id=\"blocks\">\n" +
                      html::element("h2", "Blocks (" + std::to_string(r.blocks.size()) + ")") +
                      "\n";
    // Said once above all blocks rather than in each table.
    if (!r.keptWhy.empty())
        out +=
            html::element("p", "No kept values shown: " + r.keptWhy + ".", "class=\"note\"") + "\n";
    // Used for a block without values; its items then show the defaults.
    static const std::map<std::string, ItemValues> kNone;
    for (const InstanceView& v : r.blocks) {
        const wiring::Node* n = nodes.find(v.name);
        const std::string comment = n ? n->comment : "";
        const auto found = links.find(v.name);
        std::string words = v.name + " " + comment;
        // Called before the section's opening tag is written, because it adds to words, which go
        // into that tag.
        const std::string connections =
            nodeConnections(r, nodes, found == links.end() ? nullptr : &found->second, &words);
        // With the data types among the words, typing "real" leaves the blocks that have such an
        // item.
        for (const ItemView& it : v.items) words += " " + dataTypeWords(it.cnct.dataType);
        const auto values = r.values.find(v.name);
        const bool changed = values != r.values.end() &&
                             std::any_of(values->second.begin(), values->second.end(),
                                         [](const auto& item) { return item.second.changed; });
        // A reviewer finds the tuned blocks by this word.
        if (changed) words += " changed";
        // The filter words sit on the section, so a block is shown or hidden as a whole, tables
        // included.
        out += "<section class=\"block\"" + html::attribute("id", blockAnchor(v.name)) +
               html::attribute("data-name", v.name) + html::filterAttributes(words) + ">\n";
        out += html::element("h3", v.name + "  number " + hex(v.number, 4) + ", DRP " +
                                       std::to_string(v.drp) + (v.fieldbus ? ", fieldbus" : "")) +
               "\n";
        if (!comment.empty()) out += html::element("p", comment, "class=\"comment\"") + "\n";
        out += html::element("h4", "Connections") + "\n" + connections;
        out += html::element("h4", "Data items") + "\n" +
               itemsTable(v, values == r.values.end() ? kNone : values->second);
        out += html::element("h4", "S-items") + "\n" + sItemsTable(v);
        out += html::element("h4", "Terminals") + "\n" + terminalsTable(v);
        out += "</section>\n";
    }
    return out + "</section>\n";
}

std::string elementsSection(const StationReport& r, const Nodes& nodes,
                            const std::unordered_map<std::string, NodeLinks>& links) {
    html::Table t{"elements", {"Element", "Tag", "Comment", "Connections"}, {}};
    for (const wiring::Node& n : r.wiring.nodes) {
        // Blocks have a section of their own; this table takes every other kind of node.
        if (n.kind == wiring::NodeKind::Block) continue;
        std::string words = n.id + " " + n.tag + " " + n.comment;
        const auto found = links.find(n.id);
        std::string joined;
        if (found != links.end())
            for (const std::vector<size_t>* side : {&found->second.in, &found->second.out})
                for (size_t i : *side) {
                    const wiring::Edge& e = r.wiring.edges[i];
                    // Works for both lists: on an incoming edge this node is the to end, on an
                    // outgoing one the from end.
                    const std::string& other = e.from == n.id ? e.to : e.from;
                    // The cell holds several links, so it is built as markup; html::link() escapes
                    // each part. Every connection gives two: the other end and its row in the
                    // connection table.
                    joined += (joined.empty() ? "" : ", ") +
                              html::link(nodes.anchor(other), other) + " " +
                              html::link(connectionAnchor(i), "#" + std::to_string(i + 1));
                    words += " " + other;
                }
        t.rows.push_back(
            html::Row({n.id, n.tag.empty() ? "-" : n.tag, n.comment.empty() ? "-" : n.comment,
                       html::Cell::markup(joined)},
                      elementAnchor(n.id), words));
    }
    // The heading counts the finished rows, so it can only be built after the loop.
    std::string out = "<section id=\"elements\">\n" +
                      html::element("h2", "Process I/O and other elements (" +
                                              std::to_string(t.rows.size()) + ")") +
                      "\n";
    return out +
           (t.rows.empty() ? "<p class=\"none\">No elements are connected.</p>\n"
                           : html::table(t)) +
           "</section>\n";
}

// Each id must equal the one its section writes, and the order should follow that of writeHtml().
// Block and loop entries use the same anchor functions as the sections, so these cannot differ.
std::vector<html::TocEntry> contents(const StationReport& r) {
    html::TocEntry station{"station", "Station " + r.station, {}};
    station.children.push_back(
        {"connections", "Connections (" + std::to_string(r.connections.size()) + ")", {}});
    // Listed under the same condition as writeHtml() writes the section, or the link would lead
    // nowhere.
    if (r.run) station.children.push_back({"run", "Refused and malformed rows", {}});
    html::TocEntry drawings{
        "wiring", "Wiring by loop (" + std::to_string(r.loops.size()) + ")", {}};
    for (size_t i = 0; i < r.loops.size(); ++i)
        drawings.children.push_back({loopAnchor(i), r.loops[i].loop.title, {}});
    station.children.push_back(std::move(drawings));
    html::TocEntry blocks{"blocks", "Blocks (" + std::to_string(r.blocks.size()) + ")", {}};
    for (const InstanceView& v : r.blocks)
        blocks.children.push_back({blockAnchor(v.name), v.name, {}});
    station.children.push_back(std::move(blocks));
    station.children.push_back({"elements", "Process I/O and other elements", {}});
    return {station};
}

}  // namespace

// Fills out step by step and stops at the first step that fails, returning its code with the
// reason in why. The report may then be partly filled. Blocks, connections and loops are appended,
// so out must come in empty.
int collectStationReport(const std::string& project, const std::string& station,
                         const bulk::Run* run, StationReport* out, std::string* why) {
    out->project = project;
    out->station = station;
    // Only the pointer is kept: the run must live until the report has been written.
    out->run = run;
    // Without a run no kinds are passed on, and the page says that they are not known.
    const wiring::KnownKinds kinds = run ? wiring::knownKinds(*run) : wiring::KnownKinds{};
    if (int rc = readBlocks(project, station, out, why)) return rc;
    if (int rc = readConnections(project, station, kinds, &out->connections, why)) return rc;
    wiring::Drawing drawing;
    if (int rc = wiring::stationDrawing(project, station, kinds, &drawing, why)) return rc;
    // From here on an edge follows the signal and may run against the registered order, which
    // endsOf() undoes for the connection table.
    out->wiring = wiring::flowing(drawing, false);
    wiring::Renderer renderer;
    for (wiring::Drawing& loop : wiring::loops(out->wiring)) {
        LoopPicture p{std::move(loop), "", ""};
        // Asked of p.loop because the drawing has just been moved out of loop.
        p.beyond = wiring::beyondBound(p.loop);
        // Text in beyond says why the loop is not drawn; the page shows it in place of the
        // picture. For a drawn loop, loops.size() is still this loop's index, so the prefix is
        // "loop-1-" for the first one and agrees with the page's anchors. "b-" is how every block
        // anchor starts.
        if (p.beyond.empty())
            p.svg = renderer.render(p.loop, "svg", "b-", loopAnchor(out->loops.size()) + "-");
        out->loops.push_back(std::move(p));
    }
    return 0;
}

// Assembles the page from a filled report and reads nothing from the project. The node index and
// the links are built once and shared by the sections; nodes points into r.wiring, which stays
// unchanged throughout.
void writeHtml(const StationReport& r, std::ostream& os) {
    const Nodes nodes(r.wiring);
    const auto links = linksByNode(r);
    std::string body =
        "<div id=\"station\">\n" +
        html::pageHeader("Station " + r.station,
                         "Project " + r.project + ": " + std::to_string(r.blocks.size()) +
                             " blocks, " + std::to_string(r.connections.size()) + " connections, " +
                             std::to_string(r.loops.size()) + " loops.") +
        "</div>\n";
    body += html::filterBox("tag, comment, data type or kind");
    // The contents come before the sections they point to; the "station" entry leads to the div
    // around the header.
    body += html::toc(contents(r));
    // The wiring first, as tables, then the pictures, then the details.
    body += connectionsSection(r, nodes);
    if (r.run) body += refusedSection(*r.run);
    body += drawingsSection(r);
    body += blocksSection(r, nodes, links);
    body += elementsSection(r, nodes, links);
    os << html::page("Station " + r.station + " - " + r.project, body);
}

}  // namespace zqtool::htmlreport
