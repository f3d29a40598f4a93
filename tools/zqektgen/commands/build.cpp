// zqektgen build DESC.json: writes the whole project that a description gives.
#include "command.h"
#include "quote.h"
#include "description/builder.h"
#include "description/load.h"
#include "description/sourcestage.h"

#include <zqeeda/settings.h>

#include <ostream>

namespace zqtool {

namespace {

std::string count(size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

int runBuild(Invocation& inv) {
    if (inv.args.size() != 1) {
        inv.err << "usage: zqektgen build DESC.json [--projects DIR]\n";
        return kExitUsage;
    }
    zqdesc::ProjectDesc project;
    std::string message;
    if (!zqdesc::loadProject(inv.args[0], &project, &message)) {
        inv.err << "zqektgen: " << boundMessage(message) << "\n";
        return kExitUsage;
    }
    if (!zqdesc::dataItemsAddressable(project, &message)) {
        inv.err << "zqektgen: " << boundMessage(inv.args[0] + ": " + message) << "\n";
        return kExitUsage;
    }
    zqdesc::BuildSummary sum;
    try {
        sum = zqdesc::buildProject(project, zqeeda::projectsRoot());
    } catch (const zqdesc::SourceStageError& e) {
        inv.err << "zqektgen: build of " << quoteInput(project.name) << " failed: " << e.what()
                << "; the projects folder is unchanged\n";
        for (const zqdesc::SourceFault& f : e.faults())
            inv.err << "  " << boundMessage(inv.args[0] + ": " + f.pointer + ": " + f.why) << "\n";
        return kExitFailed;
    } catch (const zqdesc::BuildError& e) {
        inv.err << "zqektgen: build of " << quoteInput(project.name) << " failed: " << boundMessage(e.what())
                << "; the projects folder is unchanged\n";
        return kExitFailed;
    }
    if (inv.json) {
        inv.out << "{\"project\": " << jsonString(project.name)
                << ", \"folder\": " << jsonString(sum.projectDir) << ", \"stations\": " << sum.stations
                << ", \"instances\": " << sum.instances << ", \"elements\": " << sum.elements
                << ", \"tags\": " << sum.tags << ", \"connections\": " << sum.connections
                << ", \"tuningSets\": " << sum.tuningSets << "}\n";
    } else {
        inv.out << "built project " << project.name << " in " << sum.projectDir << ": "
                << count(sum.stations, "station") << ", " << count(sum.instances, "instance") << ", "
                << count(sum.elements, "element") << ", " << count(sum.tags, "tag") << ", "
                << count(sum.connections, "connection") << ", " << count(sum.tuningSets, "tuning set") << "\n";
    }
    return kExitOk;
}

}  // namespace

ZQ_COMMAND("build", "build DESC.json [--projects DIR]",
           "Builds the project that the description DESC.json gives (docs/description.md):\n"
           "station instance files, reference stores, station configuration and constants,\n"
           "status-change files and the system tables. The project is written under the\n"
           "projects root (--projects DIR, else ZQ_PROJECTS_ROOT, else ./projects) and replaces\n"
           "a project of the same name that an earlier build wrote (anything else at that name\n"
           "is refused); a failed build leaves the folder as it was. A second build of the same\n"
           "project waits until the first has finished.\n"
           "Exit: 0 built, 1 writing failed, 2 bad usage or a fault in the description.",
           runBuild);

}  // namespace zqtool
