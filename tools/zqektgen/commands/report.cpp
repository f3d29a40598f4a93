// zqektgen report STATION --html FILE: the station's blocks, connections and
// wiring on one self-contained HTML page.
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "stationcheck.h"
#include "stdstreams.h"
#include "bulk/report.h"
#include "htmlreport/station_report.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace zqtool {
namespace {

int runReport(Invocation& inv) {
    if (!inv.has("--html") || inv.options["--html"].empty()) {
        fail(inv, kExitUsage,
             "report: --html FILE.html names the page to write (- for standard output)");
        inv.err << "usage: zqektgen report STATION --html FILE.html [--results FILE.json]\n";
        return kExitUsage;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    const std::string& station = inv.args[0];
    std::string why;
    std::optional<bulk::Run> run;
    if (inv.has("--results")) {
        run.emplace();
        if (!bulk::readJsonReport(inputPath(inv.options["--results"]), &*run, &why))
            return fail(inv, kExitUsage, why);
        // Kinds and refusals of another station's run would be shown as this one's.
        if (run->station != station) {
            return fail(inv, kExitUsage,
                        "report: the results " + quoteInput(inv.options["--results"]) +
                            " are of station " + quoteInput(run->station) + ", not " +
                            quoteInput(station));
        }
    }
    htmlreport::StationReport report;
    try {
        if (int code = htmlreport::collectStationReport(project, station, run ? &*run : nullptr,
                                                        &report, &why))
            return stationReadFailed(inv, project, station, code);
    } catch (const std::runtime_error& e) {
        return fail(inv, kExitFault,
                    std::string("report: the drawing cannot be laid out: ") + e.what());
    }
    const std::string& path = inv.options["--html"];
    Output out(path, inv.out);
    if (out.ok()) htmlreport::writeHtml(report, out.stream());
    if (!out.finish())
        return fail(inv, kExitUsage, "report: cannot write " + quoteInput(path), {{"file", path}});
    if (inv.json && !isStdio(path)) writeJson(inv, {{"station", station}, {"html", path}});
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("report", "report STATION --html FILE.html [--results FILE.json]",
           "Writes one self-contained HTML page (inline style and one script that the\n"
           "page's policy names by its hash; nothing fetched) about STATION: contents,\n"
           "the connections of its connect table with their kinds, each end linked to its\n"
           "block or element, a drawing per loop with their index and legend, its blocks\n"
           "with their connections in and out, data items (type in words, initial value,\n"
           "the value the station's kept tuning data holds and whether it differs),\n"
           "S-items and terminals (direction and method in words), and the process I/O\n"
           "and words connected with their tags and comments. A filter box narrows it by\n"
           "tag, comment, type or kind (FILE.html?filter=WORDS presets it); without\n"
           "scripts the page lists everything. --results names the JSON report of a\n"
           "'connect' run: its kinds are shown (else \"-\") and its refused and malformed\n"
           "rows are listed; it must be a run of STATION. FILE.html - writes the page on\n"
           "standard output. --json prints {station, html} once the page is written.\n"
           "Exit 2 on bad usage, a station that cannot be read, or a file that cannot be\n"
           "read or written.",
           zqtool::runReport, "--html= --results=");
