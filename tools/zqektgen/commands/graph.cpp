// zqektgen graph STATION: the station's wiring drawn from its connect table.
#include "command.h"
#include "quote.h"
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

bool parseDepth(const std::string& text, int* depth) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < 0 || v > 1000) return false;
    *depth = static_cast<int>(v);
    return true;
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// Each loop as DIR/loop-NNN.FORMAT and their index as DIR/index.html. A
// loop beyond the bound is not drawn and named on err.
int writeLoops(Invocation& inv, const wiring::Drawing& drawing, const std::string& format) {
    const std::filesystem::path dir = inv.options["--loops"];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        inv.err << "zqektgen: graph: cannot make the folder " << quoteInput(dir.string()) << "\n";
        return kExitUsage;
    }
    const std::vector<wiring::Drawing> loops = wiring::loops(drawing);
    std::vector<std::string> files;
    wiring::Renderer renderer;
    int code = kExitOk;
    for (size_t i = 0; i < loops.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "loop-%03zu.%s", i + 1, format.c_str());
        files.emplace_back(name);
        if (const std::string why = wiring::beyondBound(loops[i]); !why.empty()) {
            inv.err << "zqektgen: graph: " << boundMessage(why) << ": not drawn; draw parts of it with --around TAG --depth N\n";
            code = kExitFailed;
            continue;
        }
        if (!writeFile(dir / name, renderer.render(loops[i], format))) {
            inv.err << "zqektgen: graph: cannot write " << quoteInput((dir / name).string()) << "\n";
            return kExitUsage;
        }
    }
    if (!writeFile(dir / "index.html", htmlreport::loopIndexPage(inv.args[0], loops, files))) {
        inv.err << "zqektgen: graph: cannot write " << quoteInput((dir / "index.html").string()) << "\n";
        return kExitUsage;
    }
    inv.out << loops.size() << " loops drawn in " << dir.string() << ", index " << (dir / "index.html").string() << "\n";
    return code;
}

int runGraph(Invocation& inv) {
    if (inv.args.size() != 1) {
        inv.err << "usage: zqektgen graph STATION [--loops DIR | --around TAG [--depth N]] [--all-terminals] "
                   "[--format dot|svg]\n";
        return kExitUsage;
    }
    const std::string format = inv.has("--format") ? inv.options["--format"] : "svg";
    int depth = 1;
    if ((format != "dot" && format != "svg") || (inv.has("--depth") && !parseDepth(inv.options["--depth"], &depth))) {
        inv.err << "zqektgen: graph: --format takes dot or svg, --depth a number 0..1000\n";
        return kExitUsage;
    }
    if (inv.has("--loops") && (inv.has("--around") || inv.options["--loops"].empty())) {
        inv.err << "zqektgen: graph: --loops takes a folder and goes without --around\n";
        return kExitUsage;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    wiring::KnownKinds kinds;
    std::string why;
    if (inv.has("--results")) {
        bulk::Run run;
        if (!bulk::readJsonReport(inv.options["--results"], &run, &why)) {
            inv.err << "zqektgen: " << boundMessage(why) << "\n";
            return kExitUsage;
        }
        // Another station's kinds would be drawn as this one's.
        if (run.station != inv.args[0]) {
            inv.err << "zqektgen: graph: the results " << quoteInput(inv.options["--results"]) << " are of station "
                    << quoteInput(run.station) << ", not " << quoteInput(inv.args[0]) << "\n";
            return kExitUsage;
        }
        kinds = wiring::knownKinds(run);
    }
    wiring::Drawing drawing;
    if (wiring::stationDrawing(project, inv.args[0], kinds, &drawing, &why) != 0) {
        inv.err << "zqektgen: " << boundMessage(why) << "\n";
        return kExitFailed;
    }
    drawing = wiring::flowing(drawing, inv.has("--all-terminals"));
    if (inv.has("--loops")) return writeLoops(inv, drawing, format);
    const std::string centre = inv.has("--around") ? inv.options["--around"] : "";
    if (!centre.empty()) {
        bool known = false;
        for (const wiring::Node& n : drawing.nodes) known = known || n.id == centre;
        if (!known) {
            inv.err << "zqektgen: graph: " << quoteInput(centre) << " is not drawn in station " << quoteInput(inv.args[0]) << "\n";
            return kExitFailed;
        }
    }
    const wiring::Drawing shown = wiring::around(drawing, centre, depth);
    if (const std::string beyond = wiring::beyondBound(shown); !beyond.empty()) {
        inv.err << "zqektgen: graph: " << boundMessage(beyond) << ": draw it by loops (--loops DIR) or around a tag "
                   "(--around TAG --depth N)\n";
        return kExitFailed;
    }
    inv.out << wiring::render(shown, format);
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("graph",
           "graph STATION [--loops DIR | --around TAG [--depth N]] [--all-terminals] [--format dot|svg] [--results FILE]",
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
           "Exit 1 when the station cannot be read or a drawing is beyond the bound, 2 on\n"
           "bad usage.",
           zqtool::runGraph, "--around= --depth= --format= --results= --loops= --all-terminals");
