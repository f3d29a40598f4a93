// The sheet reader: libcsv does the quoting; this file maps columns to
// request fields and keeps each row's line for the report.
#include "bulk/sheet.h"

#include <csv.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>

namespace zqtool::bulk {

namespace {

// The order matters twice: kColumnNames is indexed by these values, and the columns before
// kDirection are the required ones. A new optional column goes after kDirection, with its name at
// the same position.
enum Column { kType, kOwn, kOwnItem, kTarget, kDirection, kRequestKind, kColumns };
const char* const kColumnNames[kColumns] = {"type", "own", "own_item", "target", "direction", "request_kind"};
constexpr int kRequired = kDirection;   // the columns before it must be there

// State shared by the two libcsv callbacks. Fields gather in one vector until the row ends, then
// move to records together with the row's line.
struct Reader {
    std::vector<std::string> fields;
    std::vector<std::pair<int, std::vector<std::string>>> records;   // line, fields
    int line = 0;       // the line being fed
    int rowLine = 0;    // the line where the open row started, 0 when none is open
};

void onField(void* data, size_t size, void* context) {
    auto* r = static_cast<Reader*>(context);
    // libcsv hands over a pointer and a length, so the length decides where the field ends.
    r->fields.emplace_back(static_cast<const char*>(data), size);
}

void onRowEnd(int, void* context) {
    auto* r = static_cast<Reader*>(context);
    r->records.emplace_back(r->rowLine ? r->rowLine : r->line, std::move(r->fields));
    // A moved-from vector has no guaranteed content, so it is cleared before the next row uses it.
    r->fields.clear();
    r->rowLine = 0;
}

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The place of each column in the records; false with *why when the header
// names an unknown or repeated column or lacks a required one.
bool mapHeader(const std::vector<std::string>& header, int (&place)[kColumns], std::string* why) {
    // -1 stands for a column the header does not name. The header "Target, type" sets the place of
    // kTarget to 0 and that of kType to 1, so columns may come in any order and letter case.
    std::fill(std::begin(place), std::end(place), -1);
    for (size_t i = 0; i < header.size(); ++i) {
        const std::string name = lower(trimmed(header[i]));
        const auto* it = std::find_if(std::begin(kColumnNames), std::end(kColumnNames),
                                      [&](const char* n) { return name == n; });
        if (it == std::end(kColumnNames)) {
            *why = "unknown column '" + header[i] + "' in the header";
            return false;
        }
        int& p = place[it - std::begin(kColumnNames)];
        if (p >= 0) {
            *why = "column '" + name + "' named twice in the header";
            return false;
        }
        p = static_cast<int>(i);
    }
    // Direction and request_kind are not checked, so they may stay at -1.
    for (int c = 0; c < kRequired; ++c) {
        if (place[c] < 0) {
            *why = std::string("the header lacks the column '") + kColumnNames[c] + "'";
            return false;
        }
    }
    return true;
}

SheetRow rowOf(int line, const std::vector<std::string>& f, const int (&place)[kColumns], size_t width) {
    SheetRow row;
    row.line = line;
    // The width must match exactly, since a missing or extra comma would shift values into the
    // wrong columns. The row is kept with its fault, so the report can still name its line.
    if (f.size() != width) {
        row.fault = std::to_string(f.size()) + " fields where the header names " + std::to_string(width);
        return row;
    }
    // An optional column that is absent reads as empty, just like a blank field.
    auto field = [&](Column c) { return place[c] >= 0 ? trimmed(f[static_cast<size_t>(place[c])]) : std::string(); };
    row.type = field(kType);
    row.own = field(kOwn);
    row.ownItem = field(kOwnItem);
    row.target = field(kTarget);
    row.hasDir = place[kDirection] >= 0 && !field(kDirection).empty();
    row.dir = field(kDirection);
    const std::string kind = field(kRequestKind);
    if (!kind.empty()) {
        char* end = nullptr;
        long v = std::strtol(kind.c_str(), &end, 10);
        // Text left after the digits refuses the value, as in "12a". A number too big for long
        // comes back as LONG_MAX and fails the upper limit; 1000000 itself still passes.
        if (*end || v < 0 || v > 1000000) {
            row.fault = "request_kind '" + kind + "' is not a number";
            return row;
        }
        row.reqKind = static_cast<int>(v);
    }
    // Reached only with a valid or empty request_kind, so a row with both faults reports the
    // number.
    if (row.type.empty()) row.fault = "no connection type";
    return row;
}

}  // namespace

bool readSheet(const std::string& path, Sheet* sheet, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = "cannot read the sheet " + path;
        return false;
    }
    csv_parser parser;
    if (csv_init(&parser, 0) != 0) {
        *why = "cannot start the CSV reader";
        return false;
    }
    Reader r;
    std::string text;
    bool ok = true;
    while (ok && std::getline(in, text)) {
        ++r.line;
        if (!r.rowLine && text.find_first_not_of("\r") != std::string::npos) r.rowLine = r.line;
        // getline drops the line end, but the parser needs it to close a row and to keep line
        // breaks inside quoted fields. A last line without one gets it here too.
        text += '\n';
        // A count below the size passed in means the parser stopped at an error.
        ok = csv_parse(&parser, text.data(), text.size(), onField, onRowEnd, &r) == text.size();
    }
    // Ends a row still open at the end of the file, such as one whose quoted field was never
    // closed.
    if (ok) ok = csv_fini(&parser, onField, onRowEnd, &r) == 0;
    // The error is read from the parser, so this has to come before csv_free.
    if (!ok) *why = "line " + std::to_string(r.line) + " of " + path + ": " + csv_strerror(csv_error(&parser));
    csv_free(&parser);
    if (!ok) return false;
    if (r.records.empty()) {
        *why = "the sheet " + path + " has no header row";
        return false;
    }
    int place[kColumns];
    if (!mapHeader(r.records.front().second, place, why)) {
        *why = path + ": " + *why;
        return false;
    }
    const size_t width = r.records.front().second.size();
    // Cleared only once the header has been accepted; a failed read leaves the caller's rows as
    // they were.
    sheet->rows.clear();
    // Starts at 1 because record 0 is the header. A faulty row does not stop the reading.
    for (size_t i = 1; i < r.records.size(); ++i)
        sheet->rows.push_back(rowOf(r.records[i].first, r.records[i].second, place, width));
    return true;
}

}  // namespace zqtool::bulk
