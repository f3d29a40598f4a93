// zqektgen diff A B: the changes between two versions of a project.
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "versions/diff_output.h"
#include "versions/diff_page.h"
#include "versions/source.h"

#include <zqeeda/settings.h>

#include <fstream>
#include <ostream>

namespace zqtool {

namespace {

// Exit codes of diff: changes are an answer, not a failure.
constexpr int kExitNoChange = 0;
constexpr int kExitChanges = 1;
// Kept apart from 1 so that a script can tell a comparison that found changes from one that was
// not made.
constexpr int kExitTrouble = 2;

// Opens both versions, compares them once and feeds that one result to the page, the JSON or the
// text, so the forms cannot disagree.
int runDiff(Invocation& inv) {
    zqversions::Snapshot a, b;
    // Both versions are opened inside one try: if either cannot be read the comparison is dropped,
    // since a partly read version would show its missing blocks as removed.
    try {
        a = zqversions::openVersion(inv.args[0], zqeeda::projectsRoot(),
                                    zqversions::Reading::Indexed);
        b = zqversions::openVersion(inv.args[1], zqeeda::projectsRoot(),
                                    zqversions::Reading::Indexed);
    } catch (const zqversions::ReadError& e) {
        return fail(inv, kExitTrouble, std::string(e.what()) + "; no comparison made");
    }
    const zqversions::ProjectChanges changes = zqversions::compareVersions(a, b);
    if (inv.has("--html")) {
        const std::string& path = inv.options["--html"];
        std::ofstream page(path, std::ios::binary | std::ios::trunc);
        zqversions::writeChangesPage(changes, a, b, page);
        // Closed before the test because buffered data is written at this point; a full disk may
        // show up only now.
        page.close();
        if (!page)
            return fail(inv, kExitTrouble, "cannot write " + quoteInput(path), {{"file", path}});
    }
    if (inv.json)
        writeJson(inv, zqversions::changesJson(changes));
    else if (!inv.quiet)
        zqversions::writeChangesText(changes, inv.out);
    return changes.empty() ? kExitNoChange : kExitChanges;
}

}  // namespace

}  // namespace zqtool

ZQ_COMMAND("diff", "diff A B [--json] [--html FILE]",
           "Compares two versions of a project station by station. A and B are each a\n"
           "built project (its name under the projects root or its folder) or a\n"
           "description file. Shows blocks added, removed, renamed (same number and\n"
           "contents under a new name) or changed with each field's old and new value;\n"
           "elements, tags and the other station tables field by field; connections of\n"
           "the connect table added, removed or changed (a new destination or pairing);\n"
           "stations found on one side only. Text: a summary line per station, then the\n"
           "detail. --json: the schema of docs/versions.md. --html FILE also writes a\n"
           "review page with the wiring of the changed blocks.\n"
           "Exit: 0 no change, 1 changes, 2 trouble (bad usage, a version that cannot be\n"
           "read whole: the message names the file).",
           zqtool::runDiff, "--html=");
