// zqektgen path GETTER [ARGS...]: the path that one of CZQEFilePath's named
// getters gives in the project.
#include "command.h"
#include "quote.h"

#include "pathgetters.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace zqtool {
namespace {

// Calls one named path getter on a project and prints the path it yields, or lists the getters
// when none is named. The getter and its arguments are matched first, then the project is resolved
// and the path object initialised, and only then is the getter called. Its result code decides
// what is printed and how the command exits.
std::string hex(unsigned int code) {
    // The text is ten characters plus the terminator, for example 0x00000005, so sixteen bytes are
    // enough.
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", code);
    return buf;
}

// Shared end of a getter call. On failure plain mode writes nothing to inv.out, while JSON still
// gives an object with the decimal result and no path; the hexadecimal code goes to inv.err in
// both modes.
int printResult(Invocation& inv, const std::string& getter, unsigned int rc, const CString& path) {
    if (inv.json) {
        inv.out << "{\"getter\":" << jsonString(getter) << ",\"result\":" << rc;
        if (rc == 0) inv.out << ",\"path\":" << jsonString(path.str());
        inv.out << "}\n";
    } else if (rc == 0) {
        inv.out << path.str() << "\n";
    }
    if (rc != 0) inv.err << "zqektgen: " << quoteInput(getter) << " failed with " << hex(rc) << "\n";
    return rc == 0 ? kExitOk : kExitFailed;
}

int runPath(Invocation& inv) {
    // Listing comes before the project is resolved, so it works without one.
    if (inv.args.empty()) {
        zqhost::listPathGetters(inv.out);
        return kExitOk;
    }
    const std::string getter = inv.args[0];
    const std::vector<std::string> rest(inv.args.begin() + 1, inv.args.end());
    const zqhost::PathGetter* g = zqhost::findPathGetter(getter, rest);
    // The lookup takes the arguments as well as the name, so null can mean either is wrong; the
    // second query only picks the wording.
    if (!g) {
        inv.err << "zqektgen: " << (zqhost::knownPathGetter(getter) ? "wrong arguments for " : "unknown getter ")
                << quoteInput(getter) << "; 'zqektgen path' lists the getters and their arguments\n";
        return kExitUsage;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    CZQEFilePath paths;
    // InitProject must succeed before the getter uses paths. Nonzero is the failure code.
    if (unsigned int rc = paths.InitProject(project.c_str())) {
        inv.err << "zqektgen: InitProject(" << quoteInput(project) << ") failed with " << hex(rc) << "\n";
        return kExitFailed;
    }
    CString path;
    zqhost::PathArgs args{rest};
    unsigned int rc = g->call(paths, args, &path);
    return printResult(inv, getter, rc, path);
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("path", "path GETTER [ARGS...]",
           "Prints the path that the named getter of the project file-path service\n"
           "gives in the project, e.g. 'path GetFCSRefrencePath FCS0101'. Arguments\n"
           "follow the getter's own order (STATION, TEMPLATE, NAME, NUMBER); a NAME in\n"
           "brackets may be left out, which selects the folder. Without GETTER, lists\n"
           "every getter with its arguments. --json prints {getter, result, path}.\n"
           "Exit 1 when the getter fails (its code is printed), 2 on bad usage.",
           zqtool::runPath);
