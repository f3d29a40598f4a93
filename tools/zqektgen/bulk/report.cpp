#include "bulk/report.h"

#include "cnctview.h"
#include "command.h"
#include "quote.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <ostream>

namespace zqtool::bulk {

namespace {

using nlohmann::json;

// Text that a report cannot carry as it stands (bytes that are no UTF-8
// can only come from the program's own arguments: sheet rows are checked)
// is written with the replacement character.
std::string dumped(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// A spreadsheet program takes a cell that begins with one of these as a
// formula; a leading apostrophe makes it text again.
bool looksLikeFormula(const std::string& s) {
    return !s.empty() && std::strchr("=+-@\t\r", s[0]) != nullptr;
}

std::string csvField(const std::string& s) {
    const std::string text = looksLikeFormula(s) ? "'" + s : s;
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string q = "\"";
    for (char c : text) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string malformedText(const SheetRow& r) { return r.fault + ": " + quoteInput(r.text); }

json addressJson(const RowOutcome& o) {
    json entries = json::array();
    for (const AddrEntry& e : decodeAddress(o.addr, o.addrLen)) {
        json fields = json::object();
        for (const AddrField& f : e.fields) fields[f.key] = f.value;
        entries.push_back({{"offset", e.offset}, {"type", e.type}, {"what", e.what}, {"fields", fields},
                           {"hex", hexBytes(o.addr + e.offset, e.size)}});
    }
    return entries;
}

json rowJson(const RowOutcome& o) {
    const SheetRow& r = o.row;
    json j = {{"line", r.line}};
    if (!o.analysed) {
        j["malformed"] = r.fault;
        j["text"] = r.text;
        return j;
    }
    j["type"] = r.type;
    j["own"] = r.own;
    j["ownItem"] = r.ownItem;
    j["target"] = r.target;
    j["direction"] = r.hasDir ? json(r.dir) : json();
    j["requestKind"] = r.reqKind;
    j["result"] = o.result;
    j["meaning"] = cnctResultMeaning(o.result);
    j["accepted"] = o.accepted();
    j["kind"] = o.kind;
    j["addrLen"] = o.addrLen;
    j["address"] = hexBytes(o.addr, o.addrLen);
    j["entries"] = addressJson(o);
    j["registered"] = o.registered;
    return j;
}

json summaryJson(const Run& run) {
    const Summary s = summarise(run);
    json byResult = json::object();
    for (const auto& [result, count] : s.byResult)
        byResult[std::to_string(result)] = {{"count", count}, {"meaning", cnctResultMeaning(result)}};
    return {{"rows", s.rows},         {"accepted", s.accepted}, {"refused", s.refused},
            {"malformed", s.malformed}, {"lines", run.lines},  {"blankLines", run.blankLines},
            {"byResult", byResult}};
}

}  // namespace

Summary summarise(const Run& run) {
    Summary s;
    for (const RowOutcome& o : run.rows) {
        ++s.rows;
        if (!o.analysed) {
            ++s.malformed;
            continue;
        }
        ++(o.accepted() ? s.accepted : s.refused);
        ++s.byResult[o.result];
    }
    return s;
}

void writeJsonReport(const Run& run, std::ostream& os) {
    os << "{\"station\":" << dumped(run.station) << ",\"sheet\":" << dumped(run.sheet)
       << ",\"dryRun\":" << (run.dryRun ? "true" : "false") << ",\"rows\":[";
    const char* sep = "\n";
    for (const RowOutcome& o : run.rows) {
        os << sep << dumped(rowJson(o));
        sep = ",\n";
    }
    os << "\n],\"summary\":" << dumped(summaryJson(run)) << "}\n";
}

void writeCsvReport(const Run& run, std::ostream& os) {
    os << "line,type,own,own_item,target,direction,request_kind,result,meaning,kind,addr_len,address,registered\n";
    for (const RowOutcome& o : run.rows) {
        const SheetRow& r = o.row;
        if (!o.analysed) {
            os << r.line << ",,,,,,,," << csvField("malformed: " + malformedText(r)) << ",,,,\n";
            continue;
        }
        os << r.line << "," << csvField(r.type) << "," << csvField(r.own) << "," << csvField(r.ownItem) << ","
           << csvField(r.target) << "," << csvField(r.dir) << "," << r.reqKind << "," << o.result << ","
           << csvField(cnctResultMeaning(o.result)) << "," << o.kind << "," << o.addrLen << ","
           << hexBytes(o.addr, o.addrLen) << "," << (o.registered ? "yes" : "no") << "\n";
    }
    const Summary s = summarise(run);
    os << csvField("# rows " + std::to_string(s.rows) + ", accepted " + std::to_string(s.accepted) + ", refused " +
                   std::to_string(s.refused) + ", malformed " + std::to_string(s.malformed))
       << "\n";
}

}  // namespace zqtool::bulk
