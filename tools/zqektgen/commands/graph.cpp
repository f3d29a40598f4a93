// zqektgen graph STATION: the station's wiring drawn from its connect table.
#include "command.h"
#include "jsonout.h"
#include "stationcheck.h"
#include "suggest.h"
#include "quote.h"
#include "stdstreams.h"
#include "bulk/report.h"
#include "wiring/station_drawing.h"
#include "wiring/wiring.h"

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>

namespace zqtool {
namespace {

bool parseDepth(const std::string& text, int* depth) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < 0 || v > 1000) return false;
    *depth = static_cast<int>(v);
    return true;
}

int runGraph(Invocation& inv) {
    const std::string format = inv.has("--format") ? inv.options["--format"] : "svg";
    int depth = 1;
    if ((format != "dot" && format != "svg") || (inv.has("--depth") && !parseDepth(inv.options["--depth"], &depth))) {
        return fail(inv, kExitUsage, "graph: --format takes dot or svg, --depth a number 0..1000");
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    wiring::KnownKinds kinds;
    std::string why;
    if (inv.has("--results")) {
        bulk::Run run;
        if (!bulk::readJsonReport(inputPath(inv.options["--results"]), &run, &why)) return fail(inv, kExitUsage, why);
        // Another station's kinds would be drawn as this one's.
        if (run.station != inv.args[0]) {
            return fail(inv, kExitUsage,
                        "graph: the results " + quoteInput(inv.options["--results"]) + " are of station " +
                            quoteInput(run.station) + ", not " + quoteInput(inv.args[0]));
        }
        kinds = wiring::knownKinds(run);
    }
    wiring::Drawing drawing;
    if (int code = wiring::stationDrawing(project, inv.args[0], kinds, &drawing, &why))
        return stationReadFailed(inv, project, inv.args[0], code);
    const std::string centre = inv.has("--around") ? inv.options["--around"] : "";
    if (!centre.empty()) {
        bool known = false;
        for (const wiring::Node& n : drawing.nodes) known = known || n.id == centre;
        if (!known) {
            std::vector<std::string> drawn;
            for (const wiring::Node& n : drawing.nodes) drawn.push_back(n.id);
            return fail(inv, kExitUsage,
                        "graph: " + quoteInput(centre) + " is not drawn in station " + quoteInput(inv.args[0]) +
                            didYouMean(centre, drawn));
        }
    }
    const std::string text = wiring::render(wiring::around(drawing, centre, depth), format);
    if (inv.json)
        writeJson(inv, {{"station", inv.args[0]}, {"format", format}, {"drawing", text}});
    else
        inv.out << text;
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("graph", "graph STATION [--around TAG [--depth N]] [--format dot|svg] [--results FILE]",
           "Draws the station's connect table: one node per block with its terminals as\n"
           "ports, one edge per registered connection, process I/O (%Z, %Y) and word\n"
           "elements (%WW, %WB) as nodes of their own shapes. Edges are coloured by\n"
           "connection kind when --results names the JSON report of a 'connect' run\n"
           "of STATION (the connect table itself keeps no kind); others are dashed grey.\n"
           "--around TAG keeps what lies within --depth N connections of TAG (default\n"
           "1). --format svg (default) lays the drawing out; dot prints its source.\n"
           "The drawing goes to standard output; --json prints {station, format, drawing}.\n"
           "Exit 2 on bad usage, a station that cannot be read or a TAG that is not drawn.",
           zqtool::runGraph, "--around= --depth= --format= --results=");
