// The outcome of a connect run, row by row, and its report: JSON (which the
// graph and report commands read back) or CSV.
#pragma once
#include "bulk/sheet.h"
#include "cnctbatch.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace zqtool::bulk {

// A sheet row and what the analysis made of it.
struct RowOutcome : CnctOutcome {
    SheetRow row;
    bool analysed = false;  // the request reached the library (not malformed)
    bool accepted() const { return analysed && result == 0; }
};

struct Run {
    std::string station, sheet;
    bool dryRun = false;
    int lines = 0, blankLines = 0;  // of the sheet
    std::vector<RowOutcome> rows;
};

// Rows counted by outcome: "accepted", "refused", "malformed", and by result.
struct Summary {
    int rows = 0, accepted = 0, refused = 0, malformed = 0;
    int already = 0;  // accepted rows whose connection was registered already
    std::map<int, int> byResult;
};
Summary summarise(const Run& run);

// The reports, written a row at a time: what they hold besides the rows
// stays small whatever the length of the sheet.
void writeJsonReport(const Run& run, std::ostream& os);
void writeCsvReport(const Run& run, std::ostream& os);

// The most bytes of a JSON report that graph and report read back.
constexpr std::size_t kResultsByteLimit = std::size_t{512} << 20;

// Reads a JSON report back, every field checked for its type and range and
// no key repeated; false with *why naming the place of the first fault.
bool readJsonReport(const std::string& path, Run* run, std::string* why);

}  // namespace zqtool::bulk
