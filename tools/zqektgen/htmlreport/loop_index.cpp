/*
 * Builds the index page of a station's loops from their drawings and a parallel list of picture
 * files. Each loop becomes one table row, with its title linked to the picture and loopWords() as
 * the text the filter searches. loopBlocks() and loopWords() also serve the station report, so a
 * change to them shows on both pages.
 */
#include "htmlreport/loop_index.h"

#include "htmlreport/html.h"

namespace zqtool::htmlreport {

namespace {

// One pass for both columns: with blocks true it lists the Block nodes, with false all others, in
// the drawing's order.
std::string joined(const wiring::Drawing& loop, bool blocks) {
    std::string out;
    for (const wiring::Node& n : loop.nodes)
        if ((n.kind == wiring::NodeKind::Block) == blocks) out += (out.empty() ? "" : ", ") + n.id;
    return out;
}

}  // namespace

std::string loopBlocks(const wiring::Drawing& loop) { return joined(loop, true); }

std::string loopWords(const wiring::Drawing& loop) {
    std::string words;
    for (const wiring::Node& n : loop.nodes) words += n.id + " " + n.tag + " " + n.comment + " ";
    // The filter looks for parts of words, so "kind1" also finds a loop that has only kind 12.
    for (int kind : wiring::kindsDrawn(loop))
        words += "kind" + std::to_string(kind) + " " + wiring::kindName(kind) + " ";
    return words;
}

std::string loopIndexPage(const std::string& station, const std::vector<wiring::Drawing>& loops,
                          const std::vector<std::string>& files) {
    html::Table t{"loops", {"Loop", "Blocks", "Elements", "Connections"}, {}};
    for (size_t i = 0; i < loops.size() && i < files.size(); ++i) {
        // The link is built by hand as a markup cell because a cell's href can only point to an id
        // on the same page.
        const std::string picture =
            files[i].empty()
                ? html::escape(loops[i].title + " (too large to draw: see graph --around)")
                : "<a" + html::attribute("href", files[i]) + ">" + html::escape(loops[i].title) +
                      "</a>";
        t.rows.push_back(html::Row({html::Cell::markup(picture), loopBlocks(loops[i]),
                                    joined(loops[i], false), std::to_string(loops[i].edges.size())},
                                   "", loopWords(loops[i])));
    }
    const std::string body =
        html::pageHeader("Loops of station " + station,
                         std::to_string(loops.size()) + " loops, each drawn on its own.") +
        html::filterBox("tag, comment or kind") + html::table(t);
    return html::page("Loops of station " + station, body);
}

}  // namespace zqtool::htmlreport
