// zqektgen build DESC.json: writes the whole project that a description gives.
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "stdstreams.h"
#include "description/builder.h"
#include "description/sourcestage.h"

#include <zqeeda/settings.h>

#include <ostream>

namespace zqtool {

namespace {

// Only an "s" is added, so the noun must form its plural that way: 1 gives "1 station", 0 gives "0
// stations".
std::string count(size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// Runs the build and maps each kind of exception to an exit code; one of another type passes
// through to the caller. The synopsis below names one argument that is not optional, which is what
// lets args[0] be read without a check.
int runBuild(Invocation& inv) {
    // Declared outside the try block because the handlers quote project.name, which
    // buildDescription fills through the pointer; it is empty if the build throws before setting
    // it.
    zqdesc::ProjectDesc project;
    zqdesc::BuildSummary sum;
    try {
        sum = zqdesc::buildDescription(inputPath(inv.args[0]), inv.args[0], zqeeda::projectsRoot(),
                                       &project);
    } catch (const zqdesc::DescriptionFault& e) {
        // The message names no project, since the description itself is at fault; the details
        // carry the argument as typed.
        return fail(inv, kExitUsage, e.what(), {{"description", inv.args[0]}});
    } catch (const zqdesc::SourceStageError& e) {
        // Every refused request on a line of its own, after the message.
        nlohmann::json refused = nlohmann::json::array();
        // The list is put together before fail() is called, because under --json it has to be part
        // of the one error object written there.
        for (const zqdesc::SourceFault& f : e.faults())
            refused.push_back({{"pointer", f.pointer}, {"why", f.why}});
        // The code is kept rather than returned at once, so that the lines for the single faults
        // can follow the main message.
        const int code = fail(inv, kExitFailed,
                              "build of " + quoteInput(project.name) + " failed: " + e.what() +
                                  "; the projects folder is unchanged",
                              {{"project", project.name}, {"refused", refused}});
        // These lines go to standard error with or without --json, each led by the argument and
        // the pointer of the request.
        for (const zqdesc::SourceFault& f : e.faults())
            inv.err << "  " << boundMessage(inv.args[0] + ": " + f.pointer + ": " + f.why) << "\n";
        return code;
    } catch (const zqdesc::BuildError& e) {
        // The refused flag separates a negative answer, exit 1, from a job that could not be
        // carried out, exit 3.
        return fail(inv, e.refused ? kExitFailed : kExitFault,
                    "build of " + quoteInput(project.name) + " failed: " + e.what() +
                        "; the projects folder is unchanged",
                    {{"project", project.name}});
    }
    // Reached only after a build that threw nothing, so sum is complete; both forms report the
    // same folder and the same six counts.
    if (inv.json) {
        writeJson(inv, {{"project", project.name},
                        {"folder", sum.projectDir},
                        {"stations", sum.stations},
                        {"instances", sum.instances},
                        {"elements", sum.elements},
                        {"tags", sum.tags},
                        {"connections", sum.connections},
                        {"tuningSets", sum.tuningSets}});
    } else {
        inv.out << "built project " << project.name << " in " << sum.projectDir << ": "
                << count(sum.stations, "station") << ", " << count(sum.instances, "instance")
                << ", " << count(sum.elements, "element") << ", " << count(sum.tags, "tag") << ", "
                << count(sum.connections, "connection") << ", "
                << count(sum.tuningSets, "tuning set") << "\n";
    }
    return kExitOk;
}

}  // namespace

// Registration happens during static initialisation, before main runs. The options member is left
// at its default "", so the command has no options of its own, and --projects is one of those
// common to all commands.
ZQ_COMMAND("build", "build DESC.json [--projects DIR]",
           "Builds the project that the description DESC.json gives (docs/description.md):\n"
           "station instance files, reference stores, station configuration and constants,\n"
           "status-change files and the system tables; then each station's connections are\n"
           "registered and its tuning sets applied to its kept tuning data. The project is\n"
           "written under the\n"
           "projects root (--projects DIR, else ZQ_PROJECTS_ROOT, else ./projects) and replaces\n"
           "a project of the same name that an earlier build wrote (anything else at that name\n"
           "is refused); a failed build leaves the folder as it was. A second build of the same\n"
           "project waits until the first has finished.\n"
           "DESC.json may be - for standard input.\n"
           "Exit: 0 built, 1 a connection or tuning value refused (each listed with its\n"
           "pointer) or the name held by something else, 2 bad usage or a fault in the\n"
           "description, 3 writing failed.",
           runBuild);

}  // namespace zqtool
