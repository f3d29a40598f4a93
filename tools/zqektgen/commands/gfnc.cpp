// zqektgen gfnc STATION TARGET [--use-check]: the general-function
// connection check of one target of a sequence program.
#include "gfncsession.h"
#include "quote.h"
#include "jsonout.h"
#include "seqmeaning.h"

#include <zqektgen/seq.h>

#include <ostream>
#include <string>

namespace zqtool {
namespace {

// Runs the library's general-function connection check for one target and reports its result code,
// the meaning of that code and, for a valid target, the data type. The session opens the station
// first, because CpGfncCnctChk takes no project or station and works on what is open. Plain and
// JSON output are made from the same result.
const char* meaning(int result) { return gfncResultMeaning(result); }

int runGfnc(Invocation& inv) {
    const bool useCheck = inv.has("--use-check");
    const std::vector<std::string>& args = inv.args;
    GfncSession session;
    int exitCode = kExitOk;
    // open() sets the exit code itself when it fails, and that code is passed on unchanged.
    if (!session.open(inv, args[0], &exitCode)) return exitCode;

    const std::string& target = args[1];
    // Holds a data type only when the check returns 0; both outputs test the result before they
    // show it.
    int type = -1;
    const int result = CpGfncCnctChk(useCheck ? 1 : 0, target.c_str(), &type);
    if (inv.json) {
        // A failed check gives a null type, so a reader of the JSON cannot take the initial -1 for
        // a type code.
        writeJson(inv, {{"project", session.project()},
                        {"station", session.station()},
                        {"target", target},
                        {"useCheck", useCheck},
                        {"result", result},
                        {"meaning", meaning(result)},
                        {"type", result == 0 ? nlohmann::json(type) : nlohmann::json()}});
    } else {
        inv.out << "target     " << showInput(target) << "\n";
        inv.out << "result     " << result << " (" << meaning(result) << ")\n";
        if (result == 0) inv.out << "data type  " << type << "\n";
    }
    // A failed check is still a full report on standard output; only the exit code tells a script
    // about it.
    return result == 0 ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("gfnc", "gfnc STATION TARGET [--use-check]",
           "Checks TARGET as a general function of a sequence program would name it\n"
           "(FIC100.PV, FIC100, FIC100.MODE=AUT, FIC100.PV.X, %Z011101.PV) against\n"
           "STATION: its tag in the station's reference tables or its label, its item\n"
           "and subscripts, and prints the data type code of the item. --use-check\n"
           "also asks for the item's per-use entry when the target has three pieces.\n"
           "Results: 0 valid, 1 malformed, 2 tag or label not resolved, 3 item missing\n"
           "or not found, 4 per-use entry absent. --json prints {project, station,\n"
           "target, useCheck, result, meaning, type}. Exit 0 for a valid target, 1\n"
           "when the check fails or the station cannot be opened, 2 on bad usage.",
           zqtool::runGfnc, "--use-check");
