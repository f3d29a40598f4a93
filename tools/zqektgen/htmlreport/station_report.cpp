/*
 * Gathers what is known of one station and writes it as a single HTML page. collectStationReport
 * fills a StationReport with blocks, connections and a rendered drawing, stopping at the first
 * failure; writeHtml then works from that report alone and opens nothing. An optional bulk run
 * supplies the connection kinds and adds a section on the rows that did not go through. The
 * section builders return finished markup, which writeHtml joins in page order.
 */
#include "htmlreport/station_report.h"

#include "cnctview.h"
#include "htmlreport/html.h"
#include "stationinfo.h"
#include "wiring/station_drawing.h"
#include "wiring/wiring.h"

#include <zqeeda/zqeeda_ref.h>

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <cstdio>
#include <ostream>

namespace zqtool::htmlreport {

namespace {

// Pads with zeros to width digits but never cuts: hex(0x1A, 4) gives 0x001A. The buffer holds any
// 32-bit value at the widths used here.
std::string hex(unsigned value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", width, value);
    return buf;
}

int readBlocks(const std::string& project, const std::string& station, std::vector<InstanceView>* blocks,
               std::string* why) {
    std::vector<InstanceRow> rows;
    // Writable copies, because data() on the const parameters would give only const pointers.
    std::string p = project, s = station;
    int rc = stationInstances(project, station, &rows);
    // The instances are opened only after the row list was read; the first nonzero code is the one
    // returned.
    if (rc == 0) rc = IEdalInstOpen(p.data(), s.data());
    if (rc != 0) {
        IEdalInstClose();
        *why = "cannot open station " + station + " of project " + project;
        return rc;
    }
    for (const InstanceRow& row : rows) {
        InstanceView v;
        // Rows that cannot be collected or are not blocks are left out without an error, so the
        // block count on the page can be lower than the number of instance rows.
        if (collectInstance(row.name, v) && v.block) blocks->push_back(std::move(v));
    }
    IEdalInstClose();
    return 0;
}

// Turns the raw connect table into rows of plain strings that no longer depend on it. On failure
// the message in why is the one readConnectTable left.
int readConnections(const std::string& project, const std::string& station, const wiring::KnownKinds& kinds,
                    std::vector<ConnectionRow>* out, std::string* why) {
    std::vector<_ZQEConnectTbl> rows;
    if (int code = readConnectTable(project, station, &rows, why)) return code;
    for (const _ZQEConnectTbl& c : rows)
        out->push_back(ConnectionRow{c.srcTag.str(), c.srcLabel.str(), c.srcItem.str(), c.dstTag.str(),
                                     c.dstLabel.str(), c.dstItem.str(), c.unpaired != 0,
                                     wiring::connectionKind(kinds, c)});
    return 0;
}

// ---- the page -------------------------------------------------------------

std::string itemsTable(const InstanceView& v) {
    html::Table t{"items", {"Item", "Address", "Type", "Size", "Dimensions", "Dictionary", "Uses"}, {}};
    for (const ItemView& it : v.items)
        t.rows.push_back({it.name, std::to_string(it.addr1) + "," + std::to_string(it.addr2),
                          std::to_string(it.cnct.dataType), std::to_string(it.cnct.elemSize),
                          std::to_string(it.dim1) + "x" + std::to_string(it.dim2), std::to_string(it.dictNo),
                          usesText(it.uses)});
    // An empty table is replaced by a sentence, so that a reader can tell "none" from a table that
    // failed to appear. The other tables do the same.
    return t.rows.empty() ? "<p class=\"none\">No data items.</p>\n" : html::table(t);
}

std::string sItemsTable(const InstanceView& v) {
    html::Table t{"sitems", {"S-item", "Uses"}, {}};
    for (const SItemView& s : v.sItems) t.rows.push_back({s.name, usesText(s.uses)});
    return t.rows.empty() ? "<p class=\"none\">No S-items.</p>\n" : html::table(t);
}

std::string terminalsTable(const InstanceView& v) {
    html::Table t{"terminals", {"Terminal", "Data item", "Type", "Direction", "Method", "Connection"}, {}};
    // An unnamed terminal and one without a data item get visible placeholders instead of empty
    // cells. The method is shown in hex, the three connection numbers joined by commas.
    for (const TermView& term : v.terminals)
        t.rows.push_back({term.name.empty() ? "(unnamed)" : term.name, term.dataItem.empty() ? "-" : term.dataItem,
                          std::to_string(term.type), std::to_string(term.direction), hex(term.method, 4),
                          std::to_string(term.cnct.cnct1) + "," + std::to_string(term.cnct.cnct2) + "," +
                              std::to_string(term.cnct.cnct3)});
    return t.rows.empty() ? "<p class=\"none\">No terminals.</p>\n" : html::table(t);
}

// One nested section for each block, in the order of the report. The name is escaped by hand in
// data-name, because it is written as an attribute there; the heading text is escaped by
// element().
std::string blocksSection(const StationReport& r) {
    std::string out = "<section id=\"blocks\">\n" + html::element("h2", "Blocks (" + std::to_string(r.blocks.size()) + ")") + "\n";
    for (const InstanceView& v : r.blocks) {
        out += "<section class=\"block\" data-name=\"" + html::escape(v.name) + "\">\n";
        out += html::element("h3", v.name + "  number " + hex(v.number, 4) + ", DRP " + std::to_string(v.drp) +
                                       (v.fieldbus ? ", fieldbus" : "")) + "\n";
        out += html::element("h4", "Data items") + "\n" + itemsTable(v);
        out += html::element("h4", "S-items") + "\n" + sItemsTable(v);
        out += html::element("h4", "Terminals") + "\n" + terminalsTable(v);
        out += "</section>\n";
    }
    return out + "</section>\n";
}

std::string connectionsSection(const StationReport& r) {
    html::Table t{"connections",
                  {"#", "Source tag", "Source label", "Source item", "Destination tag", "Destination label",
                   "Destination item", "Kind", "Paired"},
                  {}};
    for (size_t i = 0; i < r.connections.size(); ++i) {
        const ConnectionRow& c = r.connections[i];
        // Numbering starts at 1 for the reader. Kind 0 is shown as "-", and the stored flag is the
        // reverse of the column: unpaired gives "no" under Paired.
        t.rows.push_back({std::to_string(i + 1), c.srcTag, c.srcLabel, c.srcItem, c.dstTag, c.dstLabel, c.dstItem,
                          c.kind ? std::to_string(c.kind) : "-", c.unpaired ? "no" : "yes"});
    }
    std::string out = "<section id=\"connections\">\n" +
                      html::element("h2", "Connections (" + std::to_string(r.connections.size()) + ")") + "\n";
    // The note tells the reader how far to trust the Kind column: without a run, the kinds were
    // looked up in an empty set.
    out += r.run ? html::element("p", "Kinds as the connect run of sheet " + r.run->sheet + " found them.",
                                 "class=\"note\"")
                 : html::element("p", "No connect run given: kinds are not known.", "class=\"note\"");
    out += "\n" + (t.rows.empty() ? "<p class=\"none\">No connections.</p>\n" : html::table(t));
    return out + "</section>\n";
}

// Lists only the rows that failed, while the summary line counts the accepted ones too. With 10
// rows, 7 accepted, 2 refused and 1 malformed, the table has 3 lines.
std::string refusedSection(const bulk::Run& run) {
    const bulk::Summary s = bulk::summarise(run);
    html::Table t{"refused", {"Line", "Type", "Own", "Own item", "Target", "Result", "Meaning"}, {}};
    for (const bulk::RowOutcome& o : run.rows) {
        const bulk::SheetRow& row = o.row;
        // Tested first, since a row that was not analysed has no result to show: its fault text
        // takes the Meaning column and the fields between stay empty.
        if (!o.analysed)
            t.rows.push_back({std::to_string(row.line), "", "", "", "", "malformed", row.fault});
        else if (!o.accepted())
            t.rows.push_back({std::to_string(row.line), row.type, row.own, row.ownItem, row.target,
                              std::to_string(o.result), cnctResultMeaning(o.result)});
    }
    std::string out = "<section id=\"run\">\n" + html::element("h2", "Refused and malformed rows") + "\n";
    out += html::element("p", "Sheet " + run.sheet + (run.dryRun ? " (dry run)" : "") + ": " +
                                  std::to_string(s.rows) + " rows, " + std::to_string(s.accepted) +
                                  " accepted, " + std::to_string(s.refused) + " refused, " +
                                  std::to_string(s.malformed) + " malformed.",
                              "class=\"summary\"");
    // Also shown for a run without rows, as the test is only that nothing was listed.
    out += "\n" + (t.rows.empty() ? "<p class=\"none\">Every row was accepted.</p>\n" : html::table(t));
    return out + "</section>\n";
}

}  // namespace

// Returns 0 or the code of the step that failed, with the reason in why. After a failure out is
// only partly filled and should not be written. The report keeps the pointer to run, not a copy,
// so the run must live until writeHtml is done.
int collectStationReport(const std::string& project, const std::string& station, const bulk::Run* run,
                         StationReport* out, std::string* why) {
    out->project = project;
    out->station = station;
    out->run = run;
    // Worked out once and shared by the connection table and the drawing, so both show the same
    // kinds.
    const wiring::KnownKinds kinds = run ? wiring::knownKinds(*run) : wiring::KnownKinds{};
    if (int rc = readBlocks(project, station, &out->blocks, why)) return rc;
    if (int rc = readConnections(project, station, kinds, &out->connections, why)) return rc;
    wiring::Drawing drawing;
    if (int rc = wiring::stationDrawing(project, station, kinds, &drawing, why)) return rc;
    // Rendered here rather than in writeHtml, so the report carries the finished SVG text and the
    // drawing itself can go.
    out->svg = wiring::render(drawing, "svg");
    return 0;
}

// The station and project names are passed as plain text, because element() and page() escape
// them. The SVG is the exception: inlineSvg() returns markup that goes into the body unescaped.
void writeHtml(const StationReport& r, std::ostream& os) {
    std::string body = html::element("h1", "Station " + r.station) + "\n" +
                       html::element("p", "Project " + r.project + ": " + std::to_string(r.blocks.size()) +
                                              " blocks, " + std::to_string(r.connections.size()) + " connections.",
                                     "class=\"summary\"") +
                       "\n";
    // The picture and the wiring first, the blocks' details after them.
    body += "<section id=\"wiring\">\n" + html::element("h2", "Wiring") + "\n<div class=\"drawing\">\n" +
            html::inlineSvg(r.svg) + "</div>\n</section>\n";
    body += connectionsSection(r);
    // Left out altogether without a run; connectionsSection() then carries the note that none was
    // given.
    if (r.run) body += refusedSection(*r.run);
    body += blocksSection(r);
    os << html::page("Station " + r.station + " - " + r.project, body);
}

}  // namespace zqtool::htmlreport
