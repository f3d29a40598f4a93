// zqektgen export PROJECT: the description that builds the project again.
#include "command.h"
#include "quote.h"
#include "versions/description_json.h"
#include "versions/exportcheck.h"
#include "versions/source.h"
#include "versions/typed_form.h"

#include <zqeeda/settings.h>

#include <fstream>
#include <cstdio>
#include <ostream>

namespace zqtool {

namespace {

// Writes a project as a description from which it can be built again. The project is read into one
// snapshot, which is narrowed to a station if asked, checked for content a description cannot
// give, and then handed to exportDescription with the optional catalog types. The checks come
// before the output file is opened, because opening empties it. Once it is open, a failure removes
// it again, so no partial description stays behind.
int runExport(Invocation& inv) {
    zqversions::Snapshot snap;
    try {
        // The exit code depends on the exception: a project that was read but cannot be described
        // is kExitFailed, one that cannot be read is kExitUsage.
        snap = zqversions::openVersion(inv.args[0], zqeeda::projectsRoot());
    } catch (const zqversions::NotDescribable& e) {
        return fail(inv, kExitFailed, e.what(), {{"project", inv.args[0]}});
    } catch (const zqversions::ReadError& e) {
        return fail(inv, kExitUsage, e.what(), {{"project", inv.args[0]}});
    }
    // From here on messages use the snapshot's name, since the argument may be a folder path.
    const std::string& project = snap.project.name;
    // keepStation changes the snapshot in place, so it must run before unexported, which then
    // judges only what is left.
    if (inv.has("--station") && !zqversions::keepStation(snap, inv.options["--station"]))
        return fail(inv, kExitFailed,
                    "project " + quoteInput(project) + " has no station " +
                        quoteInput(inv.options["--station"]),
                    {{"project", project}});
    const std::string fault = zqversions::unexported(snap);
    if (!fault.empty())
        return fail(inv, kExitFailed, "export of " + quoteInput(project) + ": " + fault,
                    {{"project", project}});
    zqversions::TypedForm typed;
    std::string unread;
    if (inv.has("--catalog") && !typed.load(inv.options["--catalog"], &unread))
        return fail(inv, kExitUsage, unread, {{"file", inv.options["--catalog"]}});
    // Leaving out -o and giving "-o -" both mean standard output.
    const std::string out = inv.has("-o") ? inv.options["-o"] : "-";
    std::ofstream file;
    if (out != "-") {
        // trunc empties an existing file at once; a refusal further up leaves that file as it was.
        file.open(out, std::ios::binary | std::ios::trunc);
        if (!file) return fail(inv, kExitUsage, "cannot write " + quoteInput(out), {{"file", out}});
    }
    std::string why;
    try {
        if (!zqversions::exportDescription(snap, out == "-" ? inv.out : file, &why,
                                           inv.has("--catalog") ? &typed : nullptr)) {
            // Closed before it is removed, because Windows does not delete a file that is still
            // open in the usual way.
            if (out != "-") file.close(), std::remove(out.c_str());
            return fail(inv, kExitFailed,
                        "export of " + quoteInput(project) + ": " + why + "; nothing written",
                        {{"project", project}});
        }
    } catch (const nlohmann::json::exception&) {
        // The JSON library throws when it serialises a string that is not valid UTF-8, possibly
        // after part of the file was written, so the same cleanup is needed here.
        if (out != "-") file.close(), std::remove(out.c_str());
        return fail(inv, kExitFailed,
                    "export of " + quoteInput(project) +
                        ": a text of the project is not UTF-8, which a description cannot hold",
                    {{"project", project}});
    }
    if (out != "-") {
        // close() flushes what is still buffered, so a full disk may show only now; the stream is
        // therefore tested after it.
        file.close();
        if (!file) {
            std::remove(out.c_str());
            return fail(inv, kExitFault, "cannot write " + quoteInput(out), {{"file", out}});
        }
    }
    return kExitOk;
}

}  // namespace

}  // namespace zqtool

ZQ_COMMAND("export", "export PROJECT [--station NAME] [--catalog FILE] [-o FILE]",
           "Writes the description (docs/description.md) that builds the project PROJECT\n"
           "again: every station, instance, item, S-item, terminal, element, tag, status-\n"
           "change table and VOXAL function, the station configuration and constants, and\n"
           "the system and engineering tables. Building it writes the same files byte for\n"
           "byte and the same store rows in the same order. PROJECT is a project's name\n"
           "under the projects root or the path of its folder. --station keeps one station;\n"
           "--catalog FILE (a catalog or description holding blockTypes) writes each\n"
           "instance a type of it gives as that type and the overrides that differ, the\n"
           "types used inline; -o writes to FILE instead of standard output ('-').\n"
           "Exit: 0 written, 1 the project holds what a description cannot give (the\n"
           "message names it), 2 bad usage or a project that cannot be read whole (the\n"
           "message names the file), 3 writing failed.",
           zqtool::runExport, "--station= --catalog= -o=");
