// zqektgen report STATION --html FILE: the station's blocks, connections and
// wiring on one self-contained HTML page.
#include "command.h"
#include "quote.h"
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
    if (inv.args.size() != 1 || !inv.has("--html") || inv.options["--html"].empty()) {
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
        if (!bulk::readJsonReport(inv.options["--results"], &*run, &why)) {
            inv.err << "zqektgen: " << boundMessage(why) << "\n";
            return kExitUsage;
        }
        // Kinds and refusals of another station's run would be shown as this one's.
        if (run->station != station) {
            inv.err << "zqektgen: report: the results " << quoteInput(inv.options["--results"]) << " are of station "
                    << quoteInput(run->station) << ", not " << quoteInput(station) << "\n";
            return kExitUsage;
        }
    }
    htmlreport::StationReport report;
    try {
        if (htmlreport::collectStationReport(project, station, run ? &*run : nullptr, &report, &why) != 0) {
            inv.err << "zqektgen: " << boundMessage(why) << "\n";
            return kExitFailed;
        }
    } catch (const std::runtime_error& e) {
        inv.err << "zqektgen: report: " << boundMessage(e.what()) << "\n";
        return kExitFailed;
    }
    const std::string& path = inv.options["--html"];
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) htmlreport::writeHtml(report, out);
    out.close();
    if (!out) {
        inv.err << "zqektgen: report: cannot write " << quoteInput(path) << "\n";
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("report", "report STATION --html FILE.html [--results FILE.json]",
           "Writes one self-contained HTML page (inline style and one script that the\n"
           "page's policy names by its hash; nothing fetched) about STATION: contents,\n"
           "the connections of its connect table with their kinds, each end linked to its\n"
           "block or element, a drawing per loop with their index and legend, its blocks\n"
           "with their connections in and out, data items (type in words, initial value),\n"
           "S-items and terminals (direction and method in words), and the process I/O\n"
           "and words connected with their tags and comments. A filter box narrows it by\n"
           "tag, comment, type or kind (FILE.html?filter=WORDS presets it); without\n"
           "scripts the page lists everything. --results names the JSON report of a\n"
           "'connect' run: its kinds are shown (else \"-\") and its refused and malformed\n"
           "rows are listed; it must be a run of STATION. Exit 1 when the station cannot\n"
           "be read, 2 on bad usage or a file that cannot be read or written.",
           zqtool::runReport, "--html= --results=");
