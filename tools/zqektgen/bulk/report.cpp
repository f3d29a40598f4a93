#include "bulk/report.h"

#include "cnctview.h"
#include "command.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>

namespace zqtool::bulk {

namespace {

std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

nlohmann::json addressJson(const RowOutcome& o) {
    nlohmann::json entries = nlohmann::json::array();
    for (const AddrEntry& e : decodeAddress(o.addr, o.addrLen)) {
        nlohmann::json fields = nlohmann::json::object();
        for (const AddrField& f : e.fields) fields[f.key] = f.value;
        entries.push_back({{"offset", e.offset}, {"type", e.type}, {"what", e.what}, {"fields", fields},
                           {"hex", hexBytes(o.addr + e.offset, e.size)}});
    }
    return entries;
}

nlohmann::json rowJson(const RowOutcome& o) {
    const SheetRow& r = o.row;
    nlohmann::json j = {{"line", r.line}};
    if (!o.analysed) {
        j["malformed"] = r.fault;
        return j;
    }
    j["type"] = r.type;
    j["own"] = r.own;
    j["ownItem"] = r.ownItem;
    j["target"] = r.target;
    j["direction"] = r.hasDir ? nlohmann::json(r.dir) : nlohmann::json();
    j["requestKind"] = r.reqKind;
    j["result"] = o.result;
    j["meaning"] = cnctResultMeaning(o.result);
    j["accepted"] = o.accepted();
    j["kind"] = o.kind;
    j["addrLen"] = o.addrLen;
    j["address"] = hexBytes(o.addr, o.addrLen);
    j["entries"] = addressJson(o);
    j["registered"] = o.registered;
    j["alreadyRegistered"] = o.already;
    return j;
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
    const Summary s = summarise(run);
    nlohmann::json rows = nlohmann::json::array();
    for (const RowOutcome& o : run.rows) rows.push_back(rowJson(o));
    nlohmann::json byResult = nlohmann::json::object();
    for (const auto& [result, count] : s.byResult)
        byResult[std::to_string(result)] = {{"count", count}, {"meaning", cnctResultMeaning(result)}};
    nlohmann::json j = {{"station", run.station},
                        {"sheet", run.sheet},
                        {"dryRun", run.dryRun},
                        {"rows", rows},
                        {"summary",
                         {{"rows", s.rows}, {"accepted", s.accepted}, {"refused", s.refused},
                          {"alreadyRegistered", s.already}, {"malformed", s.malformed}, {"byResult", byResult}}}};
    os << j.dump(1) << "\n";
}

void writeCsvReport(const Run& run, std::ostream& os) {
    os << "line,type,own,own_item,target,direction,request_kind,result,meaning,kind,addr_len,address,registered\n";
    for (const RowOutcome& o : run.rows) {
        const SheetRow& r = o.row;
        if (!o.analysed) {
            os << r.line << ",,,,,,,,"
               << csvField("malformed: " + r.fault) << ",,,,\n";
            continue;
        }
        os << r.line << "," << csvField(r.type) << "," << csvField(r.own) << "," << csvField(r.ownItem) << ","
           << csvField(r.target) << "," << csvField(r.dir) << "," << r.reqKind << "," << o.result << ","
           << csvField(cnctResultMeaning(o.result)) << "," << o.kind << "," << o.addrLen << ","
           << hexBytes(o.addr, o.addrLen) << "," << (o.registered ? "yes" : o.already ? "already" : "no") << "\n";
    }
    const Summary s = summarise(run);
    os << "# rows " << s.rows << ", accepted " << s.accepted << ", refused " << s.refused << ", malformed "
       << s.malformed << "\n";
}

bool readJsonReport(const std::string& path, Run* run, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = "cannot read the results " + path;
        return false;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        run->station = j.at("station").get<std::string>();
        run->sheet = j.value("sheet", "");
        run->dryRun = j.value("dryRun", false);
        run->rows.clear();
        for (const nlohmann::json& r : j.at("rows")) {
            RowOutcome o;
            o.row.line = r.at("line").get<int>();
            if (r.contains("malformed")) {
                o.row.fault = r.at("malformed").get<std::string>();
                run->rows.push_back(o);
                continue;
            }
            o.analysed = true;
            o.row.type = r.at("type").get<std::string>();
            o.row.own = r.at("own").get<std::string>();
            o.row.ownItem = r.at("ownItem").get<std::string>();
            o.row.target = r.at("target").get<std::string>();
            o.row.hasDir = r.contains("direction") && r.at("direction").is_string();
            if (o.row.hasDir) o.row.dir = r.at("direction").get<std::string>();
            o.row.reqKind = r.at("requestKind").get<int>();
            o.result = r.at("result").get<int>();
            o.kind = r.at("kind").get<int>();
            o.addrLen = r.at("addrLen").get<int>();
            o.registered = r.value("registered", false);
            o.already = r.value("alreadyRegistered", false);
            run->rows.push_back(o);
        }
    } catch (const nlohmann::json::exception& e) {
        *why = path + " is not the JSON report of a connect run (" + e.what() + ")";
        return false;
    }
    return true;
}

}  // namespace zqtool::bulk
