// zqektgen disconnect STATION SHEET.csv | STATION TYPE OWN OWN-ITEM TARGET:
// removes registered connections and undoes what their registration did.
#include "bulk/sheet.h"
#include "cnctmeaning.h"
#include "cnctremove.h"
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "stationcheck.h"
#include "stdstreams.h"
#include "writeaccess.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>

namespace zqtool {
namespace {

// One request to remove: a sheet row, or the one given on the command line.
struct Removal {
    // For a request from the command line this is filled by hand in readRemovals, so both forms
    // share all later code.
    bulk::SheetRow row;
    RemoveOutcome outcome;
    // An empty fault means the row was well formed and got its turn in the batch; for other rows
    // outcome holds only defaults.
    bool analysed() const { return row.fault.empty(); }
};

// The order of the tests matters: each one rules out a case in which the later fields say nothing.
// A connection that was found but not removed comes from a dry run, hence "would be removed".
const char* outcomeText(const Removal& r) {
    if (!r.analysed()) return "malformed";
    const RemoveOutcome& o = r.outcome;
    if (o.result != 0) return "refused";
    if (!o.registers) return "registers nothing";
    if (!o.found) return "not registered";
    return o.removed ? "removed" : "would be removed";
}

nlohmann::json removalJson(const Removal& r) {
    const RemoveOutcome& o = r.outcome;
    nlohmann::json j = {{"line", r.row.line}, {"outcome", outcomeText(r)}};
    // A malformed row ends here with its line, outcome and fault, because its fields and result
    // would be meaningless.
    if (!r.analysed()) {
        j["fault"] = r.row.fault;
        return j;
    }
    j.update({{"type", r.row.type},
              {"own", r.row.own},
              {"ownItem", r.row.ownItem},
              {"target", r.row.target},
              {"result", o.result},
              {"meaning", cnctResultMeaning(o.result)},
              {"removed", o.removed},
              {"unpairedOpposite", o.unpairedOpposite},
              {"clearedMark", o.clearedMark}});
    // The ends of the connection are known only when a registered one was found; otherwise the
    // member is left out.
    if (o.found)
        j["connection"] = {
            {"srcTag", o.connection.srcTag.str()},     {"srcLabel", o.connection.srcLabel.str()},
            {"srcItem", o.connection.srcItem.str()},   {"dstTag", o.connection.dstTag.str()},
            {"dstLabel", o.connection.dstLabel.str()}, {"dstItem", o.connection.dstItem.str()}};
    return j;
}

// Prints one line per row and counts as it goes, each row falling into exactly one of the four
// totals.
void printPlain(const std::vector<Removal>& all, bool dryRun, std::ostream& os) {
    size_t removed = 0, missing = 0, refused = 0, malformed = 0;
    for (const Removal& r : all) {
        const RemoveOutcome& o = r.outcome;
        os << "line " << r.row.line << ": " << outcomeText(r);
        if (!r.analysed()) {
            os << ": " << quoteInput(r.row.fault) << "\n";
            ++malformed;
            continue;
        }
        if (o.result != 0) os << " " << o.result << " " << cnctResultMeaning(o.result);
        if (o.unpairedOpposite) os << "; its opposite connection is unpaired again";
        if (o.clearedMark)
            os << "; the mark of " << quoteInput(o.connection.srcTag.str()) << " is cleared";
        os << "\n";
        if (o.result != 0)
            ++refused;
        else if (o.found)
            ++removed;
        else
            ++missing;
    }
    os << all.size() << " rows: " << removed << (dryRun ? " to remove" : " removed") << ", "
       << missing << " not registered, " << refused << " refused, " << malformed << " malformed"
       << (dryRun ? " (dry run: nothing removed)" : "") << "\n";
}

// Fills the list from either form of the command. On a bad sheet it has already reported the
// fault, so the caller just returns the exit code.
bool readRemovals(Invocation& inv, std::vector<Removal>* out) {
    if (inv.args.size() == 5) {
        Removal r;
        r.row.line = 1;
        r.row.type = inv.args[1];
        // As with cnct, "-" means absent and is held as empty text.
        r.row.own = inv.args[2] == "-" ? "" : inv.args[2];
        r.row.ownItem = inv.args[3] == "-" ? "" : inv.args[3];
        r.row.target = inv.args[4] == "-" ? "" : inv.args[4];
        if (inv.has("--dir")) {
            r.row.hasDir = true;
            r.row.dir = inv.options["--dir"];
        }
        out->push_back(std::move(r));
        return true;
    }
    bulk::Sheet sheet;
    std::string why;
    if (!bulk::readSheet(inputPath(inv.args[1]), &sheet, &why, inv.args[1])) {
        fail(inv, kExitUsage, why, {{"sheet", inv.args[1]}});
        return false;
    }
    for (bulk::SheetRow& row : sheet.rows) out->push_back(Removal{std::move(row), {}});
    return true;
}

int runDisconnect(Invocation& inv) {
    // The two forms take two or five words; the check must come before readRemovals, which picks
    // the form by that count and indexes the words.
    if (inv.args.size() != 2 && inv.args.size() != 5)
        return fail(inv, kExitUsage,
                    "disconnect takes a sheet (STATION SHEET.csv) or one request (STATION TYPE "
                    "OWN-INSTANCE "
                    "OWN-ITEM TARGET)");
    const std::string station = inv.args[0];
    const bool dryRun = inv.has("--dry-run");
    std::vector<Removal> all;
    if (!readRemovals(inv, &all)) return kExitUsage;
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    StationSession session(project, station);
    std::string why;
    if (!session.open(&why)) return stationSessionFailed(inv, project, station);
    std::vector<CnctRequest> requests;
    for (const Removal& r : all)
        if (r.analysed())
            requests.push_back(CnctRequest{station, r.row.type, r.row.own, r.row.ownItem,
                                           r.row.target, r.row.dir, r.row.hasDir, r.row.reqKind});
    // A dry run skips this check, so removals can be tried on a station that may not be written.
    if (!dryRun && !canRegister(project, station, &why)) return fail(inv, kExitFailed, why);
    std::optional<CZQEEdaRefScope> lock;
    // Held for a dry run too, because the batch runs inside this scope and is then rolled back.
    if (int code = holdWriteLock(session.ref(), &lock, station, "removed", inv.err)) return code;
    std::vector<RemoveOutcome> outcomes;
    unsigned int rc = runDisconnectBatch(session.ref(), requests, dryRun, &outcomes);
    // All rows stand or fall together: a store error in the batch skips the commit, and a failing
    // commit or rollback ends in the same message.
    if (rc == 0) rc = dryRun ? lock->Rollback() : lock->Commit();
    if (rc)
        return fail(inv, kExitFault,
                    "the removals in station " + quoteInput(station) + " could not be kept (code " +
                        std::to_string(rc) + ")",
                    {{"station", station}, {"code", rc}});
    size_t next = 0;
    bool all_found = true;
    for (Removal& r : all) {
        // Takes the next outcome for analysed rows only, in the order the requests were built: if
        // row 2 of 3 is malformed, row 3 gets outcomes[1].
        if (r.analysed()) r.outcome = outcomes[next++];
        // A single malformed, refused or unregistered row turns the exit status to 1, but the
        // removals of the other rows are committed already and stay. A dry run is judged by the
        // same test, so its exit status foretells that of the real run on an unchanged table.
        all_found = all_found && r.analysed() && r.outcome.result == 0 && r.outcome.found;
    }
    if (inv.json) {
        nlohmann::json rows = nlohmann::json::array();
        for (const Removal& r : all) rows.push_back(removalJson(r));
        writeJson(inv, {{"station", station}, {"dryRun", dryRun}, {"rows", rows}});
    } else {
        printPlain(all, dryRun, inv.out);
    }
    return all_found ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND(
    "disconnect",
    "disconnect STATION SHEET.csv|TYPE [OWN-INSTANCE OWN-ITEM TARGET] [--dir I|O] [--dry-run]",
    "disconnect STATION SHEET.csv, or STATION TYPE OWN-INSTANCE OWN-ITEM TARGET.\n"
    "Removes registered connections: one per row of a connect sheet (the columns of\n"
    "connect), or the one given as cnct takes it (\"-\" for none). Each request is\n"
    "analysed again to find the connection it registers; the one added last with\n"
    "those ends is removed, its opposite connection is unpaired again when the\n"
    "pairing was its doing, and the source element's mark of a kind-8 connection is\n"
    "cleared when no other connection leaves from it. All rows in one transaction;\n"
    "a row whose connection is not registered is reported \"not registered\".\n"
    "--dry-run removes nothing. --json prints {station, dryRun, rows:[{line,\n"
    "outcome, result, meaning, removed, unpairedOpposite, clearedMark,\n"
    "connection}]}. SHEET.csv may be - for standard input. Exit 0 when every row's\n"
    "connection was found, 1 otherwise, 2 on a usage or file fault or a station that\n"
    "does not exist, 3 when the removals cannot be kept.",
    zqtool::runDisconnect, "--dir= --dry-run");
