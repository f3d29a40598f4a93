// zqektgen pio LABEL STATION: what the process-I/O queries answer for one
// element of a station's element table.
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "stationcheck.h"

#include <zqektgen/ref.h>

#include <zqeeda/zqeeda_ref.h>

#include <ostream>
#include <string>

namespace zqtool {
namespace {

// Process I/O elements are the %Z (input) and %Y (output) labels; any other
// label names an element of another sort.
bool isProcessIoLabel(const std::string& label) {
    return label.size() > 2 && label[0] == '%' && (label[1] == 'Z' || label[1] == 'Y');
}

int runPio(Invocation& inv) {
    std::string label = inv.args[0], station = inv.args[1];
    if (!isProcessIoLabel(label))
        return fail(inv, kExitUsage,
                    "pio: " + quoteInput(label) +
                        " is no process I/O label; those begin with %Z or %Y (%Z011101)",
                    {{"label", label}});
    std::string project = resolveProject(inv);
    if (project.empty()) return kExitUsage;
    if (int code = requireStation(inv, project, station)) return code;
    CZQEEdaRefFCS ref;
    unsigned int rc = ref.Attach(project.c_str(), station.c_str());
    if (rc == 0) rc = storeReadable(ref);
    if (rc != 0) return referenceStoreFailed(inv, project, station, rc);
    _ZQEElemTbl elem{};
    if (IEdalGetPioInf(&ref, label.data(), &elem) != 0) {
        // A negative answer: under --json the answer object says so too.
        inv.err << "zqektgen: no process I/O element " << quoteInput(label) << " in station "
                << quoteInput(station) << "\n";
        if (inv.json) writeJson(inv, {{"label", label}, {"station", station}, {"found", false}});
        return kExitFailed;
    }
    unsigned int acm = 0;
    if (IEdalGetPioInfACM(&ref, label.data(), &acm) != 0) acm = 0;
    if (inv.json) {
        writeJson(inv, {{"label", label},
                        {"station", station},
                        {"found", true},
                        {"tag", elem.tagName.str()},
                        {"pioKind", elem.pioKind},
                        {"acm", acm}});
    } else {
        inv.out << "label     " << showInput(label) << "\n"
                << "tag       " << (elem.tagName.str().empty() ? "-" : elem.tagName.str()) << "\n"
                << "pio kind  " << elem.pioKind << "\n"
                << "acm       " << acm << "\n";
    }
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("pio", "pio LABEL STATION",
           "Looks a process I/O element (%Z011101, %Y011101) up in the station's element\n"
           "table and prints its tag, module kind and acm value. --json prints\n"
           "{label, station, found, tag, pioKind, acm}. Exit 1 when the station has no\n"
           "such element, 2 on bad usage, a label of another sort (%BL0001) or a station\n"
           "that cannot be read.",
           zqtool::runPio);
