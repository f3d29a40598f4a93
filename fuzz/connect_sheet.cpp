// The connect sheet reader over arbitrary bytes: it reads the sheet or
// refuses it with a reason; every row it keeps has its line within the
// sheet, in order, and a row that reaches the library holds only texts a
// request may carry.
#include "bulk/sheet.h"
#include "fuzz_files.h"
#include "requestbounds.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = zqfuzz::putProjectFile("sheet.csv", data, size);
    zqtool::bulk::Sheet sheet;
    std::string why;
    if (!zqtool::bulk::readSheet(path, &sheet, &why)) {
        check(!why.empty());
        return 0;
    }
    check(sheet.lines >= 1 && static_cast<size_t>(sheet.lines) <= size + 1);
    check(sheet.rows.size() + static_cast<size_t>(sheet.blankLines) <
          static_cast<size_t>(sheet.lines) + 1);
    int last = 0;
    for (const zqtool::bulk::SheetRow& row : sheet.rows) {
        check(row.line > last && row.line <= sheet.lines);
        last = row.line;
        if (!row.fault.empty()) {
            check(row.text.size() <= zqtool::bulk::kSheetLineLimit);
            continue;
        }
        check(row.text.empty() && !row.type.empty());
        check(zqtool::requestFault(row.type, row.own, row.ownItem, row.target).empty());
        check(row.reqKind >= 0 && row.reqKind <= 1000000);
    }
    return 0;
}
