// zqektgen connect STATION SHEET.csv: a sheet of connection requests checked
// with the connection analysis and registered in one transaction.
#include "bulk/report.h"
#include "bulk/sheet.h"
#include "cnctbatch.h"
#include "cnctview.h"
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "stationcheck.h"
#include "stdstreams.h"
#include "writeaccess.h"

#include <zqektgen/cnct.h>
#include <zqektgen/frame.h>

#include <zqeeda/zqeeda_ref.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <unistd.h>

namespace zqtool {
namespace {

// "rows done / total, rate" on standard error while the run lasts, when
// that is a terminal; nothing otherwise.
class Progress {
public:
    // Both conditions are settled once here, so a redirected standard error gets no carriage
    // returns in its log and step() costs a single test.
    Progress(size_t total, bool quiet)
        : total_(total), shown_(!quiet && isatty(STDERR_FILENO) == 1) {}
    void step(size_t done) {
        if (!shown_) return;
        auto now = std::chrono::steady_clock::now();
        // Redraws at most once every 200 ms so that printing does not slow the batch; the last row
        // is exempt, or the line could stop short of the total.
        if (done != total_ && now - last_ < std::chrono::milliseconds(200)) return;
        last_ = now;
        double seconds = std::chrono::duration<double>(now - start_).count();
        // The carriage return overwrites the previous count in place. The rate is the average
        // since construction: 500 rows after 2 seconds shows 250 rows/s. The line break comes only
        // with the last row, so that later messages start on a fresh line.
        std::fprintf(stderr, "\rconnect: %zu / %zu rows, %.0f rows/s", done, total_,
                     seconds > 0 ? static_cast<double>(done) / seconds : 0.0);
        if (done == total_) std::fputc('\n', stderr);
    }

private:
    size_t total_;
    bool shown_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), last_{};
};

// The request of a row that is not malformed.
CnctRequest requestOf(const std::string& station, const bulk::SheetRow& r) {
    // The values are matched to the members of CnctRequest by position, so reordering that struct
    // silently swaps texts here; runDisconnect builds its requests the same way.
    return CnctRequest{station, r.type, r.own, r.ownItem, r.target, r.dir, r.hasDir, r.reqKind};
}

// The report by the file's extension ("-" writes the JSON report on
// standard output); false with the reason in plain words on err when it
// cannot be written whole.
bool writeReport(const bulk::Run& run, const std::string& path, Invocation& inv) {
    // The comparison is case-sensitive and needs four characters: "r.csv" gives CSV, while
    // "r.CSV", "r.json" and "-" give JSON.
    const bool csv = path.size() >= 4 && path.compare(path.size() - 4, 4, ".csv") == 0;
    // Cleared first so that a code left by some earlier call is not given as the reason for this
    // failure.
    errno = 0;
    Output out(path, inv.out);
    if (out.ok()) (csv ? bulk::writeCsvReport : bulk::writeJsonReport)(run, out.stream());
    // finish() decides success even when the stream did not open, so both kinds of failure reach
    // the one message below.
    if (out.finish()) return true;
    // Saved before anything is written to err, because stream output may itself change errno. When
    // it is 0 the message gives no reason.
    const int e = errno;
    inv.err << "zqektgen: the report " << quoteInput(path) << " could not be written"
            << (e ? std::string(": ") + std::strerror(e) : std::string()) << "\n";
    return false;
}

// Prints a line for each row that needs attention, then the totals. Rows that were newly accepted
// get no line of their own and appear only in the counts.
void printSummary(const bulk::Run& run, bool json, std::ostream& os) {
    const bulk::Summary s = bulk::summarise(run);
    if (json) {
        bulk::writeJsonReport(run, os);
        return;
    }
    for (const bulk::RowOutcome& o : run.rows) {
        if (!o.analysed)
            os << "line " << o.row.line << ": malformed: " << o.row.fault << ": "
               << quoteInput(o.row.text) << "\n";
        else if (!o.accepted())
            os << "line " << o.row.line << ": refused " << o.result << " "
               << cnctResultMeaning(o.result) << "\n";
        else if (o.already)
            os << "line " << o.row.line << ": already registered\n";
    }
    os << s.rows << " rows: " << s.accepted << " accepted";
    if (s.already) os << " (" << s.already << " already registered)";
    os << ", " << s.refused << " refused, " << s.malformed << " malformed"
       << (run.dryRun ? " (dry run: nothing registered)" : "") << "\n";
    if (run.blankLines) os << "  " << run.blankLines << " blank lines passed over\n";
    for (const auto& [result, count] : s.byResult)
        os << "  result " << result << " (" << cnctResultMeaning(result) << "): " << count << "\n";
}

// Reads the whole sheet, runs the well-formed rows as one batch under one lock, then joins the
// outcomes to their rows for the report. Nothing is reported per row until the transaction has
// been settled.
int runConnect(Invocation& inv) {
    bulk::Run run;
    run.station = inv.args[0];
    run.sheet = inv.args[1];
    run.dryRun = inv.has("--dry-run");
    bulk::Sheet sheet;
    std::string why;
    // The sheet comes before the project and station, so a file fault is reported without opening
    // either.
    if (!bulk::readSheet(inputPath(run.sheet), &sheet, &why, run.sheet))
        return fail(inv, kExitUsage, why, {{"sheet", run.sheet}});
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    StationSession session(project, run.station);
    if (!session.open(&why)) return stationSessionFailed(inv, project, run.station);
    if (unsigned int rc = storeReadable(session.ref()))
        return referenceStoreFailed(inv, project, run.station, rc);
    if (!run.dryRun && !canRegister(project, run.station, &why)) return fail(inv, kExitFailed, why);
    std::vector<CnctRequest> requests;
    // Malformed rows are left out here, which makes requests shorter than the sheet; the loop
    // after the batch has to allow for that.
    for (const bulk::SheetRow& row : sheet.rows)
        if (row.fault.empty()) requests.push_back(requestOf(run.station, row));
    std::optional<CZQEEdaRefScope> lock;
    // Unlike in cnct, a dry run takes the lock too, because its batch is undone through the
    // rollback of this same scope.
    if (int code = holdWriteLock(session.ref(), &lock, run.station, "registered", inv.err))
        return code;
    Progress progress(requests.size(), inv.quiet);
    std::vector<CnctOutcome> outcomes;
    unsigned int rc = runCnctBatch(session.ref(), requests, run.dryRun, &outcomes,
                                   [&](std::size_t done) { progress.step(done); });
    // Commit or rollback follows only a batch without a store error. Their codes land in the same
    // rc, so a failed rollback of a dry run is reported as well.
    if (rc == 0) rc = run.dryRun ? lock->Rollback() : lock->Commit();
    if (rc) {
        return fail(inv, kExitFault,
                    "the registrations of station " + quoteInput(run.station) +
                        " could not be kept: " + referenceStoreCodeMeaning(rc) + " (code " +
                        hexCode(rc) + "); nothing was registered",
                    {{"station", run.station}, {"code", rc}});
    }
    run.lines = sheet.lines;
    run.blankLines = sheet.blankLines;
    // Steps through outcomes on analysed rows alone and relies on one outcome per request, in
    // order. With rows good, malformed, good, the first takes outcomes[0] and the third
    // outcomes[1].
    std::size_t next = 0;
    for (bulk::SheetRow& row : sheet.rows) {
        bulk::RowOutcome o;
        // Must be read before the row is moved into o, since the move may leave the fault text
        // empty.
        o.analysed = row.fault.empty();
        // Assigns the CnctOutcome part alone; the row and the analysed flag belong to RowOutcome
        // and are set separately.
        if (o.analysed) static_cast<CnctOutcome&>(o) = outcomes[next++];
        o.row = std::move(row);
        run.rows.push_back(std::move(o));
    }
    const std::string report = inv.has("--report") ? inv.options["--report"] : "";
    // A report that cannot be written is said; the summary is printed all the same.
    const bool reported = report.empty() || writeReport(run, report, inv);
    // The report on standard output is the command's output.
    if (!isStdio(report)) printSummary(run, inv.json, inv.out);
    const bulk::Summary s = bulk::summarise(run);
    // A report that could not be written gives exit 1 even when every row was accepted; the
    // registrations are committed by then and stay.
    return s.accepted == s.rows && reported ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("connect", "connect STATION SHEET.csv [--dry-run] [--report FILE.csv|FILE.json]",
           "Checks one connection request per row of the sheet with the connection\n"
           "analysis and registers the accepted ones in one transaction. The header row\n"
           "names the columns type, own, own_item, target (required), direction and\n"
           "request_kind (default 1001), in any order; an empty own, own_item or target\n"
           "field stands for none. One record a line, quotes enclosing a whole field. A\n"
           "refused row registers nothing; a malformed row (broken quoting, a NUL byte,\n"
           "no UTF-8, the wrong number of fields) is reported with its line and its text\n"
           "and the rows after it go on. A row whose connection (the same source,\n"
           "destination and items) is registered already is reported \"already\n"
           "registered\" and adds nothing, so a sheet may run again; so is a row that\n"
           "repeats an earlier one. --dry-run registers nothing.\n"
           "SHEET.csv may be - for standard input, FILE - for standard output (JSON).\n"
           "--report writes per row the result, its meaning, the kind and the address\n"
           "record, and the counts per result (CSV or JSON by the file's extension; the\n"
           "JSON report feeds graph and report --results). --json prints that JSON.\n"
           "Exit 0 when every row is accepted, 1 when some are refused or malformed, 2 on\n"
           "a usage or file fault.",
           zqtool::runConnect, "--dry-run --report=");
