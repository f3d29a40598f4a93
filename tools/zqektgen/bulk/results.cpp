// The JSON report of a connect run read back (graph and report --results):
// outside input like a description, so read bounded and checked field by
// field, and its faults said with their place.
#include "bulk/report.h"

#include "quote.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zqtool::bulk {

namespace {

using nlohmann::json;

// A fault of the report at a JSON path.
struct ResultsFault {
    std::string path, what;
};

// The file's text, at most kResultsByteLimit bytes of a regular file or pipe.
bool readBounded(const std::string& file, std::string* text, std::string* why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode));
    if (!ok) *why = "is not a regular file";
    char buf[1 << 16];
    while (ok) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) *why = std::string("cannot be read: ") + std::strerror(errno);
            ok = got == 0;
            break;
        }
        if (text->size() + static_cast<size_t>(got) > kResultsByteLimit) {
            *why = "is larger than " + std::to_string(kResultsByteLimit >> 20) + " MiB";
            ok = false;
            break;
        }
        text->append(buf, static_cast<size_t>(got));
    }
    ::close(fd);
    return ok;
}

// Parses the text; a key repeated in one object is a fault, as in a
// description.
json parseUnique(const std::string& text) {
    std::vector<std::set<std::string>> keys;
    std::string repeated;
    json::parser_callback_t cb = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start)
            keys.emplace_back();
        else if (event == json::parse_event_t::object_end)
            keys.pop_back();
        else if (event == json::parse_event_t::key &&
                 !keys.back().insert(parsed.get<std::string>()).second)
            throw ResultsFault{"",
                               "the key " + quoteInput(parsed.get<std::string>()) + " is repeated"};
        return true;
    };
    return json::parse(text, cb);
}

const json& member(const json& object, const std::string& path, const char* key) {
    if (!object.is_object()) throw ResultsFault{path, "not an object"};
    const auto it = object.find(key);
    if (it == object.end()) throw ResultsFault{path, std::string("lacks \"") + key + "\""};
    return *it;
}

std::string stringAt(const json& object, const std::string& path, const char* key) {
    const json& v = member(object, path, key);
    if (!v.is_string()) throw ResultsFault{path + "." + key, "not a string"};
    return v.get<std::string>();
}

int intAt(const json& object, const std::string& path, const char* key, long long lo,
          long long hi) {
    const json& v = member(object, path, key);
    const bool whole = v.is_number_integer() || v.is_number_unsigned();
    if (!whole ||
        (v.is_number_unsigned() &&
         v.get<unsigned long long>() > static_cast<unsigned long long>(hi)) ||
        v.get<long long>() < lo || v.get<long long>() > hi)
        throw ResultsFault{path + "." + key, "not a whole number from " + std::to_string(lo) +
                                                 " to " + std::to_string(hi)};
    return static_cast<int>(v.get<long long>());
}

bool boolAt(const json& object, const std::string& path, const char* key, bool absent) {
    const auto it = object.find(key);
    if (it == object.end()) return absent;
    if (!it->is_boolean()) throw ResultsFault{path + "." + key, "not true or false"};
    return it->get<bool>();
}

RowOutcome rowOf(const json& r, const std::string& path) {
    RowOutcome o;
    o.row.line = intAt(r, path, "line", 1, INT_MAX);
    if (r.contains("malformed")) {
        o.row.fault = stringAt(r, path, "malformed");
        if (r.contains("text")) o.row.text = stringAt(r, path, "text");
        return o;
    }
    o.analysed = true;
    o.row.type = stringAt(r, path, "type");
    o.row.own = stringAt(r, path, "own");
    o.row.ownItem = stringAt(r, path, "ownItem");
    o.row.target = stringAt(r, path, "target");
    const json& dir = member(r, path, "direction");
    if (!dir.is_null() && !dir.is_string())
        throw ResultsFault{path + ".direction", "not a string or null"};
    o.row.hasDir = dir.is_string();
    if (o.row.hasDir) o.row.dir = dir.get<std::string>();
    o.row.reqKind = intAt(r, path, "requestKind", 0, 1000000);
    o.result = intAt(r, path, "result", 0, INT_MAX);
    o.kind = intAt(r, path, "kind", 0, INT_MAX);
    o.addrLen = intAt(r, path, "addrLen", 0, static_cast<long long>(sizeof o.addr));
    o.registered = boolAt(r, path, "registered", false);
    o.already = boolAt(r, path, "alreadyRegistered", false);
    return o;
}

void runOf(const json& j, Run* run) {
    run->station = stringAt(j, "$", "station");
    run->sheet = j.contains("sheet") ? stringAt(j, "$", "sheet") : std::string();
    run->dryRun = boolAt(j, "$", "dryRun", false);
    const json& rows = member(j, "$", "rows");
    if (!rows.is_array()) throw ResultsFault{"$.rows", "not an array"};
    run->rows.clear();
    run->rows.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        run->rows.push_back(rowOf(rows[i], "$.rows[" + std::to_string(i) + "]"));
}

}  // namespace

bool readJsonReport(const std::string& path, Run* run, std::string* why) {
    const std::string named = "the results " + quoteInput(path);
    std::string text;
    if (!readBounded(path, &text, why)) {
        *why = named + " " + *why;
        return false;
    }
    try {
        runOf(parseUnique(text), run);
    } catch (const ResultsFault& f) {
        *why = named + (f.path.empty() ? "" : " at " + f.path) + ": " + f.what +
               " (not the JSON report of a connect run)";
        return false;
    } catch (const json::parse_error& e) {
        *why = named + " are not JSON (a fault at byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const json::exception&) {
        *why = named + " are not the JSON report of a connect run";
        return false;
    }
    return true;
}

}  // namespace zqtool::bulk
