// zqektgen cnct STATION TYPE OWN-INSTANCE OWN-ITEM TARGET: one connection
// request through the library's connection analysis, with its registration
// in the station's connect table.
#include "cnctbatch.h"
#include "cnctrequest.h"
#include "cnctview.h"
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "requestbounds.h"
#include "stationcheck.h"
#include "writeaccess.h"

#include <zqektgen/cnct.h>
#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <zqccommon/zqclog.h>
#include <zqeeda/zqeeda_ref.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zqtool {
namespace {

// "-" stands for an absent own instance, own item or target on the command
// line; the request itself holds an absent one as empty.
std::string argument(const std::string& arg) { return arg == "-" ? std::string() : arg; }

// What one request yielded, filled stage by stage in runRequest and analyseAndRegister and then
// read by the two printers. A stage that did not run leaves its defaults, so a reader has to test
// kindResult before kind, and analysed before the address and the rows.
struct Outcome {
    int kindResult = 0;  // IEdalInstGetCnctKind
    int kind = 0;
    int refCase = 0;        // the library's reference case; 0 when it decided none
    int result = 0;         // IEdalInstGetCnct (the kind's result with --kind-only)
    bool analysed = false;  // IEdalInstGetCnct ran
    // Room for a whole address record; the first addrLen bytes are the ones that get printed or
    // decoded.
    uint8_t addr[sizeof(IEdalCnctAddrS)] = {};
    int addrLen = 0;
    std::vector<_ZQEConnectTbl>
        added;  // rows the request added (for an already registered one: the copy taken back)
    bool dryRun = false;
    bool already = false;          // accepted, but the table held the connection: nothing added
    std::vector<std::string> log;  // the library's lines during the request
};

// The error lines the library logged (each failure's one line).
std::vector<std::string> takeLogLines() {
    std::vector<std::string> lines;
    for (const zqc::LogRecord& rec : zqc::captureTake())
        if (rec.kind == zqc::LogKind::SetError) lines.push_back(rec.text);
    return lines;
}

// The analysis and registration, through the same one request as connect
// runs per row: a connection that is registered already adds nothing; with
// dryRun the registration runs (and may fail) but leaves nothing.
int analyseAndRegister(Invocation& inv, const std::string& project, CZQEEdaRefFCS& ref,
                       CnctRequest& r, Outcome& o) {
    // Checked before the lock is asked for, so a store that cannot be read is reported as such,
    // for a dry run too.
    if (unsigned int c = storeReadable(ref))
        return referenceStoreFailed(inv, project, r.station, c);
    std::optional<CZQEEdaRefScope> lock;  // a dry run writes nothing, so it needs no lock
    // A nonzero code is already the command's exit status, so it goes straight back to runRequest.
    if (!o.dryRun)
        if (int code = holdWriteLock(ref, &lock, r.station, "registered", inv.err)) return code;
    CnctOutcome done = runCnctRequest(ref, r, o.dryRun, &o.added);
    // The commit runs only when the request met no store error, and its own code takes the same
    // place, so a failed commit is reported below like a failed write.
    if (lock && done.storeCode == 0) done.storeCode = lock->Commit();
    o.result = done.result;
    o.already = done.already;
    o.analysed = true;
    // The address is copied between arrays of two separate structs; if one grew without the other,
    // the copy would overrun or leave a stale tail.
    static_assert(sizeof(done.addr) == sizeof(o.addr), "one address record size");
    std::copy(std::begin(done.addr), std::end(done.addr), std::begin(o.addr));
    o.addrLen = done.addrLen;
    // The outcome is filled in by now, but the nonzero exit makes runRequest return before
    // printing, so no registration is announced that the store did not keep.
    if (done.storeCode != 0) return referenceStoreFailed(inv, project, r.station, done.storeCode);
    return kExitOk;
}

// Writes the request as understood, then the stages that ran. With --kind-only analysed stays
// false, so the output goes from the result, case and kind lines straight to the log.
void printPlain(const CnctRequest& r, const Outcome& o, std::ostream& os) {
    os << "request  " << showInput(r.type) << " "
       << (r.own.empty() ? "(no instance)" : showInput(r.own));
    if (!r.ownItem.empty()) os << "." << showInput(r.ownItem);
    os << " -> " << (r.target.empty() ? "(no target)" : showInput(r.target));
    if (r.hasDir) os << "  direction " << quoteInput(r.dir);
    os << "  (station " << showInput(r.station) << ")\n";
    os << "result   " << o.result << " " << cnctResultMeaning(o.result) << "\n";
    if (o.refCase != 0)
        os << "case     " << o.refCase << " " << ZqCnctMeaning(ZQ_CNCT_CASE, o.refCase) << "\n";
    if (o.kindResult == 0) os << "kind     " << o.kind << "\n";
    // Result -1 shows its address record as well as 0; for other results the record is left out.
    // resultJson applies the same test, so change both together.
    if (o.analysed && (o.result == 0 || o.result == -1)) {
        os << "address  " << o.addrLen << " bytes"
           << (o.addrLen ? ": " + hexBytes(o.addr, o.addrLen) : "") << "\n";
        for (const AddrEntry& e : decodeAddress(o.addr, o.addrLen)) {
            // Pads the offset to keep the hex column aligned: +4 gets two spaces and +12 gets one,
            // which works for offsets below 100.
            os << "  +" << e.offset << (e.offset < 10 ? "  " : " ")
               << hexBytes(o.addr + e.offset, e.size) << "  "
               << (e.typed ? "entry " + std::to_string(e.type) + " " : "") << e.what;
            // The first field follows a colon and the later ones a comma, giving "what: a 1, b 2";
            // an entry without fields ends after its description.
            for (size_t i = 0; i < e.fields.size(); ++i)
                os << (i ? ", " : ": ") << e.fields[i].label << " " << e.fields[i].value;
            os << "\n";
        }
    }
    // Here added holds the copy of the row found in the table, so it must not be worded as a new
    // registration.
    if (o.analysed && o.already) {
        for (const _ZQEConnectTbl& row : o.added)
            os << "already registered " << connectionText(row) << "\n";
    } else if (o.analysed) {
        if (o.added.empty()) os << "registered nothing" << (o.dryRun ? " (dry run)" : "") << "\n";
        for (const _ZQEConnectTbl& row : o.added)
            os << (o.dryRun ? "would register " : "registered ") << connectionText(row)
               << (row.unpaired ? "  (unpaired)" : "") << "\n";
    }
    for (const std::string& line : o.log) os << "log      " << line << "\n";
}

// Holds the same decoded entries as the plain output, but names the fields by their key where the
// text uses the label. Untyped entries carry no "type" member.
nlohmann::json addressJson(const Outcome& o) {
    nlohmann::json entries = nlohmann::json::array();
    for (const AddrEntry& e : decodeAddress(o.addr, o.addrLen)) {
        nlohmann::json entry = {{"offset", e.offset}};
        if (e.typed) entry["type"] = e.type;
        entry["entry"] = e.what;
        entry["hex"] = hexBytes(o.addr + e.offset, e.size);
        nlohmann::json fields = nlohmann::json::object();
        for (const AddrField& f : e.fields) fields[f.key] = f.value;
        entry["fields"] = fields;
        entries.push_back(entry);
    }
    return {{"length", o.addrLen}, {"hex", hexBytes(o.addr, o.addrLen)}, {"entries", entries}};
}

// Builds the JSON form of the outcome. Members of a stage that gave nothing are left out
// altogether, so a consumer should test for "case", "kind", "address" and "registered" before
// reading them.
nlohmann::json resultJson(const CnctRequest& r, const Outcome& o) {
    // An argument given as "-" arrives here empty and becomes null, so absent values can be told
    // from text.
    auto optional = [](const std::string& arg) {
        return arg.empty() ? nlohmann::json() : nlohmann::json(arg);
    };
    nlohmann::json j = {{"station", r.station},
                        {"type", r.type},
                        {"own", optional(r.own)},
                        {"ownInstNo", r.ownInstNo},
                        {"ownBlockNo", r.ownBlockNo},
                        {"ownItem", optional(r.ownItem)},
                        {"target", optional(r.target)},
                        {"direction", r.hasDir ? nlohmann::json(r.dir) : nlohmann::json()},
                        {"result", o.result},
                        {"meaning", cnctResultMeaning(o.result)}};
    if (o.refCase != 0) j["case"] = o.refCase;
    if (o.kindResult == 0) j["kind"] = o.kind;
    if (o.analysed && (o.result == 0 || o.result == -1)) j["address"] = addressJson(o);
    if (o.analysed) {
        j["dryRun"] = o.dryRun;
        j["alreadyRegistered"] = o.already;
        nlohmann::json registered = nlohmann::json::array();
        // For an existing connection the array stays empty although added holds its row;
        // alreadyRegistered tells this apart from a request that registers nothing.
        if (!o.already)
            for (const _ZQEConnectTbl& row : o.added) registered.push_back(connectionJson(row));
        j["registered"] = registered;
    }
    j["log"] = o.log;
    return j;
}

// Opens the station, resolves the own block, then runs the case, kind and registration steps in
// that order. Faults found before the capture starts return at once; later ones are held in exit
// until the capture has been stopped.
int runRequest(Invocation& inv, const std::string& project, CnctRequest& r) {
    StationSession session(project, r.station);
    CZQEEdaRefFCS& ref = session.ref();
    int exit = kExitOk;
    Outcome o;
    o.dryRun = inv.has("--dry-run");
    std::string why;
    if (!session.open(&why)) return stationSessionFailed(inv, project, r.station);
    if (!resolveOwn(ref, r, &why)) return noSuchInstance(inv, r.station, r.own);
    // Asked only when something would be written, so a dry run or --kind-only still works on a
    // station that cannot take registrations.
    if (!o.dryRun && !inv.has("--kind-only") && !canRegister(project, r.station, &why))
        return fail(inv, kExitFailed, why);
    {
        zqc::captureStart();
        // A failed case lookup does not end the request; it falls back to 0, which both printers
        // treat as no case decided.
        if (callCnctCase(ref, r, &o.refCase) != 0) o.refCase = 0;
        zqc::captureTake();  // the request's own run below logs the same lines
        o.kindResult = callCnct(IEdalInstGetCnctKind, ref, r, o.addr, &o.addrLen, &o.kind);
        // The kind's result stands as the final one unless the full analysis runs and overwrites
        // it, so a request refused at this stage prints that code and exits 1.
        o.result = o.kindResult;
        if (o.kindResult == 0 && !inv.has("--kind-only"))
            exit = analyseAndRegister(inv, project, ref, r, o);
        // Collected whether or not the registration succeeded, and before the capture is stopped.
        o.log = takeLogLines();
        zqc::captureStop();
    }
    if (exit != kExitOk) return exit;
    if (inv.json)
        writeJson(inv, resultJson(r, o));
    else
        printPlain(r, o, inv.out);
    // Result -1 prints an address but still counts as a failure for the exit status.
    return o.result == 0 ? kExitOk : kExitFailed;
}

// Turns the words of the command line into a request. "-" is read as absent for the last three
// only; station and type are taken literally.
int runCnct(Invocation& inv) {
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    CnctRequest r;
    r.station = inv.args[0];
    r.type = inv.args[1];
    r.own = argument(inv.args[2]);
    r.ownItem = argument(inv.args[3]);
    r.target = argument(inv.args[4]);
    if (inv.has("--dir")) {
        // Records that the option was given at all, since an empty dir alone could not tell that.
        r.hasDir = true;
        r.dir = inv.options["--dir"];
    }
    // The texts are checked before the station is opened, so a malformed request is a usage fault
    // whatever state the station is in.
    const std::string fault = requestFault(r.type, r.own, r.ownItem, r.target);
    if (!fault.empty()) return fail(inv, kExitUsage, "cnct: " + fault);
    return runRequest(inv, project, r);
}

}  // namespace
}  // namespace zqtool

// The last string names the options: --dir= ends in "=" because it takes a value, read from
// inv.options, while the other two are flags tested with has().
ZQ_COMMAND("cnct",
           "cnct STATION TYPE OWN-INSTANCE OWN-ITEM TARGET [--dir I|O] [--kind-only] [--dry-run]",
           "Sends one connection request of type TYPE (CNCT, ECNC, PRCD, COND, ACTN, MTRX,\n"
           "ARLNK, JMOD, ...) from the item or terminal OWN-ITEM of the block OWN-INSTANCE\n"
           "of STATION to TARGET (TAG, TAG.ITEM, TAG.ITEM.SUB, TAG.ITEM=VALUE or a label\n"
           "such as %Z011101) through the library (IEdalInstGetCnctKind, then\n"
           "IEdalInstGetCnct). The own block's tag is OWN-INSTANCE, its block number that\n"
           "of the tag. \"-\" stands for no own instance, no own item or no target.\n"
           "Prints the result code with its meaning, the reference case, the connection\n"
           "kind, the address record (hex, and each entry field by field), the connection\n"
           "registered in the connect table and the library's log lines. A connection\n"
           "that is registered already (the same source, destination and items) is\n"
           "reported \"already registered\" and adds nothing, as connect does.\n"
           "  --dir I|O    the direction (default: none)\n"
           "  --kind-only  stop after the connection kind: no address, nothing registered\n"
           "  --dry-run    run the registration too, but keep nothing of it\n"
           "--json prints one JSON object. Exit 0 for a valid connection, 1 for a refused\n"
           "one (or a station that cannot be opened), 2 on bad usage.",
           zqtool::runCnct, "--dir= --kind-only --dry-run");
