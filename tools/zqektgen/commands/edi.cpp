// zqektgen edi FILE KEY1 KEY2 FIELD: one field of a design-information file.
#include "command.h"
#include "jsonout.h"
#include "quote.h"

#include <zqektgen/text.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace zqtool {
namespace {

// Looks up one field of one record in a design-information file and prints its value as plain text
// or JSON. The field number is checked before the file is touched; then EdiOpen, EdiGet and
// EdiClose run in that order, since EdiGet reads from the file the library holds open. The value
// lands in a local buffer, so it can still be reported after the close.
bool parseFieldNo(const std::string& text, int& fieldNo) {
    // Nine digits at most keep the largest number, 999999999, inside a 32-bit int, so atoi cannot
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    fieldNo = std::atoi(text.c_str());
    return true;
}

int runEdi(Invocation& inv) {
    int fieldNo = 0;
    if (!parseFieldNo(inv.args[3], fieldNo))
        return fail(inv, kExitUsage, "edi: FIELD must be a number, not " + quoteInput(inv.args[3]));
    const std::string& file = inv.args[0];
    // EdiGet is handed writable pointers, so it gets copies of the keys.
    std::string key1 = inv.args[1];
    std::string key2 = inv.args[2];
    if (EdiOpen(file.c_str()) != 0)
        return fail(inv, kExitUsage, "cannot read " + quoteInput(file), {{"file", file}});
    char value[256] = {};
    int found = EdiGet(key1.data(), key2.data(), fieldNo, value);
    // Closed before the result is judged, so the path without a match closes the file too.
    EdiClose();
    if (found != 0)
        return fail(
            inv, kExitFailed,
            "no record " + quoteInput(key1) + ":" + quoteInput(key2) + " in " + quoteInput(file),
            {{"file", file}, {"key1", key1}, {"key2", key2}});
    if (inv.json)
        writeJson(
            inv,
            {{"file", file}, {"key1", key1}, {"key2", key2}, {"field", fieldNo}, {"value", value}});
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
           "end are skipped; escapes are kept. Exit 1 when no record matches, 2 when the\n"
           "file cannot be read.",
           zqtool::runEdi);
