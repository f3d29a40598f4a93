// zqektgen path GETTER [ARGS...]: the path that one of CZQEFilePath's named
// getters gives in the project.
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "suggest.h"

#include "pathgetters.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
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

// Every getter as the list shows it: its name, then its arguments.
std::vector<std::string> getterLines() {
    std::ostringstream list;
    zqhost::listPathGetters(list);
    std::vector<std::string> lines;
    std::istringstream in(list.str());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> getterNames() {
    std::vector<std::string> names;
    for (const std::string& line : getterLines()) names.push_back(line.substr(0, line.find(' ')));
    return names;
}

int printResult(Invocation& inv, const std::string& getter, unsigned int rc, const CString& path) {
    if (rc != 0)
        return fail(inv, kExitFailed,
                    "the getter " + quoteInput(getter) + " gives no path (code " + hex(rc) + ")",
                    {{"getter", getter}, {"result", rc}});
    if (inv.json)
        writeJson(inv, {{"getter", getter}, {"result", rc}, {"path", path.str()}});
    else
        inv.out << path.str() << "\n";
    return kExitOk;
}

int runPath(Invocation& inv) {
    if (inv.args.empty()) {
        if (inv.json)
            writeJson(inv, {{"getters", getterLines()}});
        else
            zqhost::listPathGetters(inv.out);
        return kExitOk;
    }
    const std::string getter = inv.args[0];
    const std::vector<std::string> rest(inv.args.begin() + 1, inv.args.end());
    const zqhost::PathGetter* g = zqhost::findPathGetter(getter, rest);
    if (!g) {
        if (zqhost::knownPathGetter(getter))
            return fail(inv, kExitUsage,
                        "wrong arguments for " + quoteInput(getter) +
                            "; 'zqektgen path' lists the getters and their arguments");
        return fail(inv, kExitUsage,
                    "unknown getter " + quoteInput(getter) + didYouMean(getter, getterNames()) +
                        "; 'zqektgen path' lists the getters and their arguments");
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    CZQEFilePath paths;
    if (unsigned int rc = paths.InitProject(project.c_str()))
        return fail(inv, kExitUsage,
                    "the paths of project " + quoteInput(project) + " cannot be set up (code " +
                        hex(rc) + ")");
    CString path;
    zqhost::PathArgs args{rest};
    unsigned int rc = g->call(paths, args, &path);
    return printResult(inv, getter, rc, path);
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("path", "path [GETTER [ARGS...]]",
           "Prints the path that the named getter of the project file-path service\n"
           "gives in the project, e.g. 'path GetFCSRefrencePath FCS0101'. Arguments\n"
           "follow the getter's own order (STATION, TEMPLATE, NAME, NUMBER); a NAME in\n"
           "brackets may be left out, which selects the folder. Without GETTER, lists\n"
           "every getter with its arguments. --json prints {getter, result, path}.\n"
           "Exit 1 when the getter fails (its code is printed), 2 on bad usage.",
           zqtool::runPath);
