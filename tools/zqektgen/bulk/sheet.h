// A sheet of connection requests: CSV (RFC 4180 quoting) with a header row
// that names the columns.
#pragma once
#include <string>
#include <vector>

namespace zqtool::bulk {

// One request row. An empty own, own_item or target field stands for an
// absent one (a request without own item, or without target).
struct SheetRow {
    int line = 0;                 // line of the sheet where the row starts
    std::string type, own, ownItem, target, dir;
    bool hasDir = false;          // the direction column was filled
    int reqKind = 1001;
    std::string fault;            // a malformed row: why; the request fields are unset
};

struct Sheet {
    std::vector<SheetRow> rows;
};

// Reads the sheet. Columns: type, own, own_item, target (required),
// direction, request_kind (optional), in any order, names compared without
// case. False with *why for a file that cannot be read or a header that
// does not name the columns; malformed rows are kept with their fault.
bool readSheet(const std::string& path, Sheet* sheet, std::string* why);

}  // namespace zqtool::bulk
