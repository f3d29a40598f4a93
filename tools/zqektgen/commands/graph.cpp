// zqektgen graph STATION: the station's wiring drawn from its connect table.
#include "command.h"
#include "jsonout.h"
#include "stationcheck.h"
#include "suggest.h"
#include "quote.h"
#include "stdstreams.h"
#include "bulk/report.h"
#include "htmlreport/loop_index.h"
#include "wiring/station_drawing.h"
#include "wiring/wiring.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>

namespace zqtool {
namespace {

// Draws the wiring of a station from its connect table, as one drawing, as the surroundings of one
// tag, or as one file per loop with an index page. runGraph checks the options first, then reads
// the optional connection kinds, builds the drawing and orients it with flowing(). From there it
// either hands over to writeLoops or cuts the drawing down with around() and renders it. The size
// bound is tested on what is really to be drawn: each loop by itself, or the part that around()
// kept.
bool parseDepth(const std::string& text, int* depth) {
    char* end = nullptr;
    // strtol stops at the first character it cannot use, so "12x" leaves end at the x and is
    // refused. Empty text would give 0 with nothing left over and needs its own test. A number too
    // large for long comes back as LONG_MAX or LONG_MIN, which the range test refuses.
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < 0 || v > 1000) return false;
    *depth = static_cast<int>(v);
    return true;
}

// A failed open, write or flush each leaves the stream in a failed state, so the one test after
// close() covers all three.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// Each loop as DIR/loop-NNN.FORMAT and their index as DIR/index.html. A
// loop beyond the bound is not drawn and named on err; the others are.
int writeLoops(Invocation& inv, const wiring::Drawing& drawing, const std::string& format) {
    const std::filesystem::path dir = inv.options["--loops"];
    std::error_code ec;
    // The return value is no use here, as it is false for a folder that already exists; the error
    // code and is_directory decide instead.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        return fail(inv, kExitUsage, "graph: cannot make the folder " + quoteInput(dir.string()),
                    {{"file", dir.string()}});
    const std::vector<wiring::Drawing> loops = wiring::loops(drawing);
    // Runs parallel to loops: files[i] is the file name of loops[i], or empty when that loop is
    // not drawn. The index page gets both lists and the JSON gets this one.
    std::vector<std::string> files;
    nlohmann::json skipped = nlohmann::json::array();
    wiring::Renderer renderer;
    for (size_t i = 0; i < loops.size(); ++i) {
        char name[32];
        // Numbers start at 1 and are padded to three digits: the first loop as svg is
        // loop-001.svg, and the 1000th simply grows to loop-1000.svg.
        std::snprintf(name, sizeof name, "loop-%03zu.%s", i + 1, format.c_str());
        files.emplace_back(name);
        if (const std::string why = wiring::beyondBound(loops[i]); !why.empty()) {
            inv.err << "zqektgen: graph: " << boundMessage(why)
                    << ": not drawn; draw parts of it with --around TAG --depth N\n";
            skipped.push_back(name);
            // Only the name is cleared and its place kept; removing the entry would pair every
            // later loop with the wrong file.
            files.back().clear();
            continue;
        }
        // A write error ends the run at once: loops written before it stay in the folder, and this
        // run writes no index.
        if (!writeFile(dir / name, renderer.render(loops[i], format)))
            return fail(inv, kExitUsage, "graph: cannot write " + quoteInput((dir / name).string()),
                        {{"file", (dir / name).string()}});
    }
    const std::filesystem::path index = dir / "index.html";
    if (!writeFile(index, htmlreport::loopIndexPage(inv.args[0], loops, files)))
        return fail(inv, kExitUsage, "graph: cannot write " + quoteInput(index.string()),
                    {{"file", index.string()}});
    if (inv.json)
        writeJson(inv, {{"station", inv.args[0]},
                        {"format", format},
                        {"folder", dir.string()},
                        {"index", index.string()},
                        {"loops", files},
                        {"notDrawn", skipped}});
    else
        inv.out << loops.size() << " loops drawn in " << dir.string() << ", index "
                << index.string() << "\n";
    // With a loop left out the run ends in kExitUsage, although the other loops and the index have
    // been written.
    return skipped.empty() ? kExitOk : kExitUsage;
}

int runGraph(Invocation& inv) {
    const std::string format = inv.has("--format") ? inv.options["--format"] : "svg";
    int depth = 1;
    // parseDepth also fills depth while the condition is evaluated; without --depth it stays 1.
    if ((format != "dot" && format != "svg") ||
        (inv.has("--depth") && !parseDepth(inv.options["--depth"], &depth))) {
        return fail(inv, kExitUsage, "graph: --format takes dot or svg, --depth a number 0..1000");
    }
    // Loops already split the whole station, so a centre tag has no place beside them; an empty
    // folder name is refused as well.
    if (inv.has("--loops") && (inv.has("--around") || inv.options["--loops"].empty()))
        return fail(inv, kExitUsage, "graph: --loops takes a folder and goes without --around");
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    wiring::KnownKinds kinds;
    std::string why;
    // Without --results, kinds stays empty and the drawing is made without known connection kinds.
    if (inv.has("--results")) {
        bulk::Run run;
        if (!bulk::readJsonReport(inputPath(inv.options["--results"]), &run, &why))
            return fail(inv, kExitUsage, why);
        // Another station's kinds would be drawn as this one's.
        if (run.station != inv.args[0]) {
            return fail(inv, kExitUsage,
                        "graph: the results " + quoteInput(inv.options["--results"]) +
                            " are of station " + quoteInput(run.station) + ", not " +
                            quoteInput(inv.args[0]));
        }
        kinds = wiring::knownKinds(run);
    }
    wiring::Drawing drawing;
    if (int code = wiring::stationDrawing(project, inv.args[0], kinds, &drawing, &why))
        return stationReadFailed(inv, project, inv.args[0], code);
    // Done before the branch below, so loops and single drawings follow --all-terminals alike.
    drawing = wiring::flowing(drawing, inv.has("--all-terminals"));
    if (inv.has("--loops")) return writeLoops(inv, drawing, format);
    const std::string centre = inv.has("--around") ? inv.options["--around"] : "";
    if (!centre.empty()) {
        bool known = false;
        // The tag must equal a node id exactly. The search runs on the oriented drawing, before
        // around() cuts it, so the suggestions can come from all nodes of the station.
        for (const wiring::Node& n : drawing.nodes) known = known || n.id == centre;
        if (!known) {
            std::vector<std::string> drawn;
            for (const wiring::Node& n : drawing.nodes) drawn.push_back(n.id);
            return fail(inv, kExitUsage,
                        "graph: " + quoteInput(centre) + " is not drawn in station " +
                            quoteInput(inv.args[0]) + didYouMean(centre, drawn));
        }
    }
    const wiring::Drawing shown = wiring::around(drawing, centre, depth);
    // Tested after the cut, so a station too large to draw whole can still be shown around one
    // tag.
    if (const std::string beyond = wiring::beyondBound(shown); !beyond.empty())
        return fail(
            inv, kExitUsage,
            "graph: " + beyond +
                ": draw it by loops (--loops DIR) or around a tag (--around TAG --depth N)");
    const std::string text = wiring::render(shown, format);
    if (inv.json)
        writeJson(inv, {{"station", inv.args[0]}, {"format", format}, {"drawing", text}});
    else
        inv.out << text;
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

// In the last argument a trailing '=' marks an option whose value runGraph reads from inv.options;
// --all-terminals has none and is only asked for with has().
ZQ_COMMAND("graph",
           "graph STATION [--loops DIR | --around TAG [--depth N]] [--all-terminals] [--format "
           "dot|svg] [--results FILE]",
           "Draws the station's connect table with the signal flowing from left to right:\n"
           "one node per block with the terminals it uses as ports (--all-terminals: all\n"
           "of them), one edge per registered connection from its sending end to its\n"
           "receiving end, process I/O (%Z, %Y) and word elements (%WW, %WB) as nodes of\n"
           "their own shapes with their tag and comment. Edges are coloured by connection\n"
           "kind, with a legend of the kinds drawn, when --results names the JSON report\n"
           "of a 'connect' run of STATION (the connect table keeps no kind); others are\n"
           "dashed grey. --loops DIR draws each connected group of blocks (a control loop)\n"
           "as DIR/loop-NNN.svg, with DIR/index.html listing them. --around TAG keeps\n"
           "what lies within --depth N connections of TAG (default 1). One drawing holds\n"
           "at most 300 nodes and 1200 connections; a larger one is refused with the way\n"
           "out. --format svg (default) lays the drawing out; dot prints its source.\n"
           "The drawing goes to standard output; --json prints {station, format, drawing},\n"
           "with --loops {station, format, folder, index, loops, notDrawn}.\n"
           "Exit 2 on bad usage, a station that cannot be read, a TAG that is not drawn\n"
           "or a drawing beyond the bound.",
           zqtool::runGraph, "--around= --depth= --format= --results= --loops= --all-terminals");
