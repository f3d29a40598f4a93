// zqektgen label LABEL [STATION]: the canonical form of an element-number
// label and, against a station of the project, its conversion into instance
// number, element number and sub-number.
#include "command.h"
#include "jsonout.h"
#include "quote.h"
#include "stationcheck.h"

#include <zqektgen/check.h>
#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <ostream>
#include <string>

namespace zqtool {
namespace {

// Brings an element-number label into canonical form and, where possible, converts it into prefix,
// instance, element and sub-number. One LabelView carries the state: canonicalise fills its first
// part and needs no station, convert fills the rest, and the output functions only read it. With a
// station argument the conversion runs while that station is open; without one it runs only for %Z
// and %Y labels. A result field of 0 means success and -1 is the value before the call.
struct LabelView {
    std::string label;
    int canonicalResult = -1;
    std::string canonical;
    bool converted = false;  // the conversion was run
    int convertResult = -1;
    char prefix[8] = "";
    unsigned short instNo = 0;
    int elemNo = 0;
    int subNo = 0;
    // Set for the prefix %GS alone; without it subNo has no meaning and is not shown.
    bool hasSub = false;
    std::string reason;  // why the conversion failed
};

// The library answers a failed conversion with -1 alone; the reason is
// told from the label's form and the open station.
std::string conversionFailure(const std::string& label, const std::string& station) {
    // Tested first because these labels need no instance lookup. A label converted without a
    // station therefore ends here and never reaches the lookup below.
    if (label.size() >= 2 && (label[1] == 'Z' || label[1] == 'Y'))
        return "a %Z or %Y label has 8 characters, 6 of them digits not all 0 (%Z011101)";
    if (label.size() < 3) return "a label has a prefix of % and two letters, then its number";
    std::string prefix = label.substr(0, 3);
    unsigned short number = 0;
    // Asks the station that is open at this moment, so this must run before IEdalInstClose. For
    // %WB116 the name looked up is %WB.
    if (IEdalInstGetInstNo(prefix.data(), &number) != 0)
        return "its prefix " + quoteInput(prefix) + " names no instance of station " +
               quoteInput(station);
    // The prefix is known to the station at this point, which leaves the number part as the
    // reason.
    return "its number part is not one that " + quoteInput(prefix) + " takes";
}

// The conversion reads only the prefix and %Z/%Y need no instance lookup;
// other prefixes are looked up in the open station.
bool needsStation(const std::string& label) {
    // Looks at the second character alone: %Z011101 gives false, %WB116 gives true. The leading %
    // is the business of isConvertible, which runLabel asks first.
    return !(label.size() >= 2 && (label[1] == 'Z' || label[1] == 'Y'));
}

// Accepts %WB116; refuses a lone %, a text without % and one that begins with %%.
bool isConvertible(const std::string& label) {
    return label.size() >= 2 && label[0] == '%' && label[1] != '%';
}

void canonicalise(LabelView& v) {
    std::string text = v.label;
    // Room for the longest prefix and any number.
    std::string out(text.size() + 32, '\0');
    // Both buffers are writable copies, so the label in the view stays as the user typed it.
    v.canonicalResult = IEdalGetValidElemNoStr(text.data(), out.data());
    // c_str() ends the text at the first zero byte; assigning out itself would carry the unused
    // rest of the buffer along.
    if (v.canonicalResult == 0) v.canonical = out.c_str();
}

void convert(LabelView& v) {
    std::string text = v.label;
    v.converted = true;
    v.subNo = -1;
    v.convertResult = IEdalInstGetByElemNo(text.data(), v.prefix, &v.instNo, &v.elemNo, &v.subNo);
    // Can be told only after the call, as the library fills in the prefix.
    v.hasSub = std::string(v.prefix) == "%GS";
}

void convert(LabelView& v, const std::string& station) {
    convert(v);
    // The reason is worked out at once, while the caller still has the station open.
    if (v.convertResult != 0) v.reason = conversionFailure(v.label, station);
}

void printPlain(const LabelView& v, std::ostream& os) {
    os << "label      " << showInput(v.label) << "\n";
    os << "canonical  " << (v.canonicalResult == 0 ? v.canonical : "(not a label)") << "\n";
    if (!v.converted) return;
    if (v.convertResult != 0) {
        os << "conversion failed: " << v.reason << "\n";
        return;
    }
    os << "prefix     " << showInput(v.prefix) << "\n";
    os << "instance   " << v.instNo << "\n";
    os << "element    " << v.elemNo << "\n";
    if (v.hasSub) os << "sub        " << v.subNo << "\n";
}

// The shape shows how far the run came: no "converted" key when no conversion was tried, false
// with a reason when it failed, true with the numbers when it succeeded.
nlohmann::json labelJson(const LabelView& v) {
    nlohmann::json j = {
        {"label", v.label},
        {"canonical", v.canonicalResult == 0 ? nlohmann::json(v.canonical) : nlohmann::json()}};
    if (v.converted) {
        j["converted"] = v.convertResult == 0;
        if (v.convertResult == 0) {
            j["prefix"] = v.prefix;
            j["instNo"] = v.instNo;
            j["elemNo"] = v.elemNo;
            if (v.hasSub) j["subNo"] = v.subNo;
        } else {
            j["reason"] = v.reason;
        }
    }
    return j;
}

int runLabel(Invocation& inv) {
    LabelView view;
    view.label = inv.args[0];
    // A label without a canonical form does not end the run here; the result is shown as such and
    // counts in the exit code at the end.
    canonicalise(view);

    if (inv.args.size() == 2) {
        // Refused before the project is looked up, so a malformed label costs no station open.
        if (!isConvertible(view.label))
            return fail(inv, kExitUsage,
                        quoteInput(view.label) + " is not a label (it must begin with one %)");
        std::string project = resolveProject(inv);
        if (project.empty()) return kExitUsage;
        std::string station = inv.args[1];
        if (int rc = IEdalInstOpen(project.data(), station.data())) {
            IEdalInstClose();
            return stationOpenFailed(inv, project, station, rc);
        }
        convert(view, station);
        IEdalInstClose();
    } else if (isConvertible(view.label) && !needsStation(view.label)) {
        // The station name is not used on this path: for %Z and %Y labels conversionFailure
        // returns before it comes to it.
        convert(view, "");
    }

    // The reason goes to the error stream in both output modes, besides the normal report on
    // standard output.
    if (view.converted && view.convertResult != 0)
        inv.err << "zqektgen: " << quoteInput(view.label) << " cannot be converted: " << view.reason
                << "\n";
    if (inv.json)
        writeJson(inv, labelJson(view));
    else
        printPlain(view, inv.out);
    // A conversion that was not tried does not count as failed: %WB116 without a station succeeds
    // on its canonical form alone.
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
           "prints {label, canonical, converted, prefix, instNo, elemNo, subNo}, and the\n"
           "reason of a failed conversion. Exit 0 when every step succeeds, 1 when the\n"
           "label is not valid, 2 on bad usage or a station that cannot be opened.",
           zqtool::runLabel);
