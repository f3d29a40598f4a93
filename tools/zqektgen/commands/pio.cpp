// zqektgen pio LABEL STATION: what the process-I/O queries answer for one
// element of a station's element table.
#include "command.h"
#include "quote.h"

#include <zqektgen/ref.h>

#include <zqeeda/zqeeda_ref.h>

#include <ostream>
#include <string>

namespace zqtool {
namespace {

int runPio(Invocation& inv) {
    if (inv.args.size() != 2) {
        inv.err << "usage: zqektgen pio LABEL STATION\n";
        return kExitUsage;
    }
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    std::string label = inv.args[0], station = inv.args[1];
    CZQEEdaRefFCS ref;
    if (unsigned int rc = ref.Attach(project.c_str(), station.c_str())) {
        inv.err << "zqektgen: no reference tables for station " << quoteInput(station) << " (code " << rc << ")\n";
        return kExitFailed;
    }
    _ZQEElemTbl elem{};
    const int found = IEdalGetPioInf(&ref, label.data(), &elem);
    unsigned int acm = 0;
    const int acmFound = IEdalGetPioInfACM(&ref, label.data(), &acm);
    if (inv.json) {
        inv.out << "{\"label\":" << jsonString(label) << ",\"found\":" << (found == 0 ? "true" : "false");
        if (found == 0)
            inv.out << ",\"tag\":" << jsonString(elem.tagName.str()) << ",\"pioKind\":" << elem.pioKind
                    << ",\"acm\":" << (acmFound == 0 ? acm : 0u);
        inv.out << "}\n";
    } else if (found == 0) {
        inv.out << "label     " << showInput(label) << "\n"
                << "tag       " << (elem.tagName.str().empty() ? "-" : elem.tagName.str()) << "\n"
                << "pio kind  " << elem.pioKind << "\n"
                << "acm       " << acm << "\n";
    } else {
        inv.out << "no process I/O element " << quoteInput(label) << " in station " << quoteInput(station) << "\n";
    }
    return found == 0 ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("pio", "pio LABEL STATION",
           "Looks a process I/O element (%Z011101, %Y011101) up in the station's element\n"
           "table and prints its tag, module kind and acm value. --json prints\n"
           "{label, found, tag, pioKind, acm}. Exit 1 when the station has no such\n"
           "element, 2 on bad usage.",
           zqtool::runPio);
