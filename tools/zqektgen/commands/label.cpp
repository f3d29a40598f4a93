// zqektgen label LABEL [STATION]: the canonical form of an element-number
// label and, against a station of the project, its conversion into instance
// number, element number and sub-number.
#include "command.h"
#include "quote.h"

#include <zqektgen/check.h>
#include <zqektgen/frame.h>

#include <ostream>
#include <string>

namespace zqtool {
namespace {

struct LabelView {
    std::string label;
    int canonicalResult = -1;
    std::string canonical;
    bool converted = false;   // the conversion was run
    int convertResult = -1;
    char prefix[8] = "";
    unsigned short instNo = 0;
    int elemNo = 0;
    int subNo = 0;
    bool hasSub = false;
};

// The conversion reads only the prefix and %Z/%Y need no instance lookup;
// other prefixes are looked up in the open station.
bool needsStation(const std::string& label) {
    return !(label.size() >= 2 && (label[1] == 'Z' || label[1] == 'Y'));
}

bool isConvertible(const std::string& label) {
    return label.size() >= 2 && label[0] == '%' && label[1] != '%';
}

void canonicalise(LabelView& v) {
    std::string text = v.label;
    // Room for the longest prefix and any number.
    std::string out(text.size() + 32, '\0');
    v.canonicalResult = IEdalGetValidElemNoStr(text.data(), out.data());
    if (v.canonicalResult == 0) v.canonical = out.c_str();
}

void convert(LabelView& v) {
    std::string text = v.label;
    v.converted = true;
    v.subNo = -1;
    v.convertResult = IEdalInstGetByElemNo(text.data(), v.prefix, &v.instNo, &v.elemNo, &v.subNo);
    v.hasSub = std::string(v.prefix) == "%GS";
}

void printPlain(const LabelView& v, std::ostream& os) {
    os << "label      " << showInput(v.label) << "\n";
    os << "canonical  " << (v.canonicalResult == 0 ? v.canonical : "(not a label)") << "\n";
    if (!v.converted) return;
    if (v.convertResult != 0) {
        os << "conversion failed\n";
        return;
    }
    os << "prefix     " << showInput(v.prefix) << "\n";
    os << "instance   " << v.instNo << "\n";
    os << "element    " << v.elemNo << "\n";
    if (v.hasSub) os << "sub        " << v.subNo << "\n";
}

void printJson(const LabelView& v, std::ostream& os) {
    os << "{\"label\":" << jsonString(v.label) << ",\"canonical\":"
       << (v.canonicalResult == 0 ? jsonString(v.canonical) : "null");
    if (v.converted) {
        os << ",\"converted\":" << (v.convertResult == 0 ? "true" : "false");
        if (v.convertResult == 0) {
            os << ",\"prefix\":" << jsonString(v.prefix) << ",\"instNo\":" << v.instNo
               << ",\"elemNo\":" << v.elemNo;
            if (v.hasSub) os << ",\"subNo\":" << v.subNo;
        }
    }
    os << "}\n";
}

int runLabel(Invocation& inv) {
    if (inv.args.empty() || inv.args.size() > 2) {
        inv.err << "usage: zqektgen label LABEL [STATION]\n";
        return kExitUsage;
    }
    LabelView view;
    view.label = inv.args[0];
    canonicalise(view);

    if (inv.args.size() == 2) {
        if (!isConvertible(view.label)) {
            inv.err << "zqektgen: " << quoteInput(view.label) << " is not a label (it must begin with one %)\n";
            return kExitUsage;
        }
        std::string project = resolveProject(inv);
        if (project.empty()) return kExitUsage;
        std::string station = inv.args[1];
        if (IEdalInstOpen(project.data(), station.data()) != 0) {
            inv.err << "zqektgen: cannot open station " << quoteInput(station) << " of project " << quoteInput(project)
                    << "\n";
            IEdalInstClose();
            return kExitFailed;
        }
        convert(view);
        IEdalInstClose();
    } else if (isConvertible(view.label) && !needsStation(view.label)) {
        convert(view);
    }

    if (inv.json)
        printJson(view, inv.out);
    else
        printPlain(view, inv.out);
    const bool ok = view.canonicalResult == 0 && (!view.converted || view.convertResult == 0);
    return ok ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("label", "label LABEL [STATION]",
           "Prints the canonical form of the element-number label LABEL (%WB116 ->\n"
           "%WB000116). With STATION, also converts it against that station of the\n"
           "project: prefix, instance number of its element group, element number and,\n"
           "for %GS, sub-number; three-letter prefixes are instance names of the\n"
           "station. %Z and %Y labels are converted without a station too. --json\n"
           "prints {label, canonical, converted, prefix, instNo, elemNo, subNo}.\n"
           "Exit 0 when every step succeeds, 1 when the label is not valid or the\n"
           "station cannot be opened, 2 on bad usage.",
           zqtool::runLabel);
