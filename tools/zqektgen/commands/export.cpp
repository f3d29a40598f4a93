// zqektgen export PROJECT: the description that builds the project again.
#include "command.h"
#include "quote.h"
#include "versions/description_json.h"
#include "versions/exportcheck.h"
#include "versions/source.h"

#include <zqeeda/settings.h>

#include <fstream>
#include <cstdio>
#include <ostream>

namespace zqtool {

namespace {

using zqversions::Json;

int runExport(Invocation& inv) {
    if (inv.args.size() != 1) {
        inv.err << "usage: zqektgen export PROJECT [--station NAME] [-o FILE]\n";
        return kExitUsage;
    }
    zqversions::Snapshot snap;
    try {
        snap = zqversions::openVersion(inv.args[0], zqeeda::projectsRoot());
    } catch (const zqversions::ReadError& e) {
        inv.err << "zqektgen: " << boundMessage(e.what()) << "\n";
        return kExitFailed;
    }
    if (inv.has("--station")) {
        const std::string& name = inv.options["--station"];
        if (!zqversions::keepStation(snap, name)) {
            inv.err << "zqektgen: project " << quoteInput(snap.project.name) << " has no station "
                    << quoteInput(name) << "\n";
            return kExitFailed;
        }
    }
    const std::string fault = zqversions::unexported(snap);
    if (!fault.empty()) {
        inv.err << "zqektgen: export of " << quoteInput(snap.project.name) << ": " << boundMessage(fault) << "\n";
        return kExitFailed;
    }
    const std::string out = inv.has("-o") ? inv.options["-o"] : "-";
    std::ofstream file;
    if (out != "-") {
        file.open(out, std::ios::binary | std::ios::trunc);
        if (!file) {
            inv.err << "zqektgen: cannot write " << quoteInput(out) << "\n";
            return kExitFailed;
        }
    }
    try {
        zqversions::writeDescription(snap.project, out == "-" ? inv.out : file);
    } catch (const nlohmann::json::exception&) {
        if (out != "-") file.close(), std::remove(out.c_str());
        inv.err << "zqektgen: export of " << quoteInput(snap.project.name)
                << ": a text of the project is not UTF-8, which a description cannot hold\n";
        return kExitFailed;
    }
    if (out != "-") {
        file.close();
        if (!file) {
            std::remove(out.c_str());
            inv.err << "zqektgen: cannot write " << quoteInput(out) << "\n";
            return kExitFailed;
        }
    }
    return kExitOk;
}

}  // namespace

}  // namespace zqtool

ZQ_COMMAND("export", "export PROJECT [--station NAME] [-o FILE]",
           "Writes the description (docs/description.md) that builds the project PROJECT\n"
           "again: every station, instance, item, S-item, terminal, element, tag, status-\n"
           "change table and VOXAL function, the station configuration and constants, and\n"
           "the system and engineering tables. Building it writes the same files byte for\n"
           "byte and the same store rows in the same order. PROJECT is a project's name\n"
           "under the projects root or the path of its folder. --station keeps one station;\n"
           "-o writes to FILE instead of standard output ('-').\n"
           "Exit: 0 written, 1 the project cannot be read whole or holds what a description\n"
           "cannot give (the message names it), 2 bad usage.",
           zqtool::runExport, "--station= -o=");
