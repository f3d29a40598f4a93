// The --results reader over arbitrary bytes: it reads a connect report or
// refuses it with a reason, never with a stray exception; what it reads is
// in the ranges the drawing and the page rely on.
#include "bulk/report.h"
#include "fuzz_files.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = zqfuzz::putProjectFile("results.json", data, size);
    zqtool::bulk::Run run;
    std::string why;
    bool ok = false;
    try {
        ok = zqtool::bulk::readJsonReport(path, &run, &why);
    } catch (...) {
        std::abort();
    }
    if (!ok) {
        if (why.empty()) std::abort();
        return 0;
    }
    for (const zqtool::bulk::RowOutcome& o : run.rows) {
        if (o.row.line < 1) std::abort();
        if (o.analysed && (o.addrLen < 0 || o.addrLen > static_cast<int>(sizeof o.addr) ||
                           o.kind < 0 || o.result < 0 || o.row.reqKind < 0))
            std::abort();
    }
    return 0;
}
