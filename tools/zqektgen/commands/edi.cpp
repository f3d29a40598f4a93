// zqektgen edi FILE KEY1 KEY2 FIELD: one field of a design-information file.
#include "command.h"
#include "quote.h"

#include <zqektgen/text.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace zqtool {
namespace {

// Looks up one field of one record in a design-information file and prints its value. The field
// number is checked before the file is touched, then open, get and close run in that order, and
// the result is judged only after the close. The value travels through a local character buffer
// into plain or JSON output.
bool parseFieldNo(const std::string& text, int& fieldNo) {
    // Nine digits at most keep the value at or below 999999999, which fits a 32-bit int, so atoi
    // cannot overflow. A tenth character is refused even when it is a leading zero.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    fieldNo = std::atoi(text.c_str());
    return true;
}

int runEdi(Invocation& inv) {
    int fieldNo = 0;
    if (inv.args.size() != 4 || !parseFieldNo(inv.args[3], fieldNo)) {
        inv.err << "usage: zqektgen edi FILE KEY1 KEY2 FIELD\n";
        return kExitUsage;
    }
    const std::string& file = inv.args[0];
    // The keys are copied because EdiGet is given writable char pointers, while inv.args should
    // stay as typed.
    std::string key1 = inv.args[1];
    std::string key2 = inv.args[2];
    if (EdiOpen(file.c_str()) != 0) {
        inv.err << "zqektgen: cannot read " << quoteInput(file) << "\n";
        return kExitFailed;
    }
    // Zero-filled, so the buffer reads as an empty string if nothing is written to it.
    char value[256] = {};
    int found = EdiGet(key1.data(), key2.data(), fieldNo, value);
    // Closing before found is tested lets the success and no-record paths share one close.
    EdiClose();
    if (found != 0) {
        inv.err << "zqektgen: no record " << quoteInput(key1) << ":" << quoteInput(key2) << " in " << quoteInput(file) << "\n";
        return kExitFailed;
    }
    if (inv.json)
        inv.out << "{\"file\":" << jsonString(file) << ",\"key1\":" << jsonString(key1)
                << ",\"key2\":" << jsonString(key2) << ",\"field\":" << fieldNo
                << ",\"value\":" << jsonString(value) << "}\n";
    else
        inv.out << value << "\n";
    return kExitOk;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("edi", "edi FILE KEY1 KEY2 FIELD",
           "Prints field FIELD of the record of the design-information file FILE whose\n"
           "first two fields are KEY1 and KEY2 (field 1 or 2 prints KEY2; a field past\n"
           "the record's end is empty). Lines starting with '#', a space, a tab or a line\n"
           "end are skipped; escapes are kept. Exit 1 when the file cannot be read or no\n"
           "record matches.",
           zqtool::runEdi);
