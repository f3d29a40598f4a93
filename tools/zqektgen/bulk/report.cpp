#include "bulk/report.h"

#include "cnctview.h"
#include "command.h"
#include "quote.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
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

// A JSON string: written as it stands when it holds nothing to escape (the
// common case, and the texts of rows that reached the library are checked
// UTF-8 without control characters), else by nlohmann.
void appendString(std::string& out, const std::string& s) {
    const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
        out += dumped(json(s));
        return;
    }
    out += '"';
    out += s;
    out += '"';
}

void appendNumber(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// "key": value pairs, each after a comma but the first of its object.
class Members {
public:
    explicit Members(std::string& out) : out_(out) { out_ += '{'; }
    ~Members() { out_ += '}'; }
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;
    std::string& key(const char* k) {
        out_ += first_ ? "\"" : ",\"";
        first_ = false;
        out_ += k;
        out_ += "\":";
        return out_;
    }
    void text(const char* k, const std::string& v) { appendString(key(k), v); }
    void number(const char* k, long long v) { appendNumber(key(k), v); }
    void flag(const char* k, bool v) { key(k) += v ? "true" : "false"; }

private:
    std::string& out_;
    bool first_ = true;
};

void appendAddress(std::string& out, const RowOutcome& o) {
    out += '[';
    bool firstEntry = true;
    for (const AddrEntry& e : decodeAddress(o.addr, o.addrLen)) {
        if (!firstEntry) out += ',';
        firstEntry = false;
        Members m(out);
        m.number("offset", e.offset);
        m.number("type", e.type);
        m.text("what", e.what);
        {
            Members fields(m.key("fields"));
            for (const AddrField& f : e.fields) fields.number(f.key, f.value);
        }
        m.text("hex", hexBytes(o.addr + e.offset, e.size));
    }
    out += ']';
}

// One row of the JSON report, appended to out.
void appendRow(std::string& out, const RowOutcome& o) {
    const SheetRow& r = o.row;
    Members m(out);
    m.number("line", r.line);
    if (!o.analysed) {
        m.text("malformed", r.fault);
        m.text("text", r.text);
        return;
    }
    m.text("type", r.type);
    m.text("own", r.own);
    m.text("ownItem", r.ownItem);
    m.text("target", r.target);
    if (r.hasDir)
        m.text("direction", r.dir);
    else
        m.key("direction") += "null";
    m.number("requestKind", r.reqKind);
    m.number("result", o.result);
    m.text("meaning", cnctResultMeaning(o.result));
    m.flag("accepted", o.accepted());
    m.number("kind", o.kind);
    m.number("addrLen", o.addrLen);
    m.text("address", hexBytes(o.addr, o.addrLen));
    appendAddress(m.key("entries"), o);
    m.flag("registered", o.registered);
    m.flag("alreadyRegistered", o.already);
}

json summaryJson(const Run& run) {
    const Summary s = summarise(run);
    json byResult = json::object();
    for (const auto& [result, count] : s.byResult)
        byResult[std::to_string(result)] = {{"count", count},
                                            {"meaning", cnctResultMeaning(result)}};
    return {{"rows", s.rows},
            {"accepted", s.accepted},
            {"refused", s.refused},
            {"alreadyRegistered", s.already},
            {"malformed", s.malformed},
            {"lines", run.lines},
            {"blankLines", run.blankLines},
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
        s.already += o.already;
        ++s.byResult[o.result];
    }
    return s;
}

void writeJsonReport(const Run& run, std::ostream& os) {
    os << "{\"station\":" << dumped(run.station) << ",\"sheet\":" << dumped(run.sheet)
       << ",\"dryRun\":" << (run.dryRun ? "true" : "false") << ",\"rows\":[";
    std::string chunk;
    const char* sep = "\n";
    for (const RowOutcome& o : run.rows) {
        chunk += sep;
        appendRow(chunk, o);
        sep = ",\n";
        if (chunk.size() >= (64u << 10)) {
            os << chunk;
            chunk.clear();
        }
    }
    os << chunk << "\n],\"summary\":" << dumped(summaryJson(run)) << "}\n";
}

void writeCsvReport(const Run& run, std::ostream& os) {
    os << "line,type,own,own_item,target,direction,request_kind,result,meaning,kind,addr_len,"
          "address,registered\n";
    for (const RowOutcome& o : run.rows) {
        const SheetRow& r = o.row;
        if (!o.analysed) {
            os << r.line << ",,,,,,,," << csvField("malformed: " + malformedText(r)) << ",,,,\n";
            continue;
        }
        os << r.line << "," << csvField(r.type) << "," << csvField(r.own) << ","
           << csvField(r.ownItem) << "," << csvField(r.target) << "," << csvField(r.dir) << ","
           << r.reqKind << "," << o.result << "," << csvField(cnctResultMeaning(o.result)) << ","
           << o.kind << "," << o.addrLen << "," << hexBytes(o.addr, o.addrLen) << ","
           << (o.registered ? "yes"
               : o.already  ? "already"
                            : "no")
           << "\n";
    }
    const Summary s = summarise(run);
    os << csvField("# rows " + std::to_string(s.rows) + ", accepted " + std::to_string(s.accepted) +
                   ", refused " + std::to_string(s.refused) + ", malformed " +
                   std::to_string(s.malformed))
       << "\n";
}

}  // namespace zqtool::bulk
