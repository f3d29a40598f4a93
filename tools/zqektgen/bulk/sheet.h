// A sheet of connection requests: CSV with a header row that names the
// columns, one record a line.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace zqtool::bulk {

// The most bytes a sheet may hold, and one line of it.
constexpr std::size_t kSheetByteLimit = std::size_t{256} << 20;
constexpr std::size_t kSheetLineLimit = 4096;

// One request row. An empty own, own_item or target field stands for an
// absent one (a request without own item, or without target).
struct SheetRow {
    int line = 0;  // line of the sheet
    std::string type, own, ownItem, target, dir;
    bool hasDir = false;  // the direction column was filled
    int reqKind = 1001;
    std::string fault;  // a malformed row: why; the request fields are unset
    std::string text;   // a malformed row: the line as read (at most kSheetLineLimit bytes)
};

struct Sheet {
    std::vector<SheetRow> rows;
    int lines = 0;  // every line of the sheet, the header and blank lines included
    int blankLines = 0;
};

// Reads the sheet. Columns: type, own, own_item, target (required),
// direction, request_kind (optional), in any order, names compared without
// case. Lines end with LF, CR LF or CR; a UTF-8 byte-order mark before the
// header is passed over. Strict reading: a quoted field is the whole field
// and closes on its line; a row with a quoting fault, a NUL byte, text that
// is no UTF-8, an overlong line or the wrong number of fields is kept as
// malformed with its fault, and the rows after it are read on. False with
// *why for a file that cannot be read, is no regular file or pipe, is
// larger than kSheetByteLimit, or whose header does not name the columns.
// Messages name the sheet `shownAs` when given (a "-" read from standard
// input), else by its path.
bool readSheet(const std::string& path, Sheet* sheet, std::string* why,
               const std::string& shownAs = "");

}  // namespace zqtool::bulk
