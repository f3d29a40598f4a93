// The outcome of a connect run, row by row, and its report: JSON (which the
// graph and report commands read back) or CSV.
#pragma once
#include "bulk/sheet.h"
#include "cnctbatch.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace zqtool::bulk {

// A sheet row and what the analysis made of it.
struct RowOutcome : CnctOutcome {
    SheetRow row;
    bool analysed = false;        // the request reached the library (not malformed)
    bool accepted() const { return analysed && result == 0; }
};

struct Run {
    std::string station, sheet;
    bool dryRun = false;
    std::vector<RowOutcome> rows;
};

// Rows counted by outcome: "accepted", "refused", "malformed", and by result.
struct Summary {
    int rows = 0, accepted = 0, refused = 0, malformed = 0;
    int already = 0;              // accepted rows whose connection was registered already
    std::map<int, int> byResult;
};
Summary summarise(const Run& run);

void writeJsonReport(const Run& run, std::ostream& os);
void writeCsvReport(const Run& run, std::ostream& os);

// Reads a JSON report back; false with *why when the file is not one.
bool readJsonReport(const std::string& path, Run* run, std::string* why);

}  // namespace zqtool::bulk
