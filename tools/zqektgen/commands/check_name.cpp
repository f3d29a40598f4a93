// zqektgen check-name TYPE TEXT [--upper]: checks a name against a name type
// or an expression of name types.
#include "command.h"

#include <zqektgen/check.h>

#include <ostream>
#include <string>
#include <vector>

namespace zqtool {
namespace {

int runCheckName(Invocation& inv) {
    const std::vector<std::string>& words = inv.args;
    const bool upper = inv.has("--upper");
    if (words.size() != 2) {
        inv.err << "usage: zqektgen check-name TYPE TEXT [--upper]\n";
        return kExitUsage;
    }
    // The check takes writable text, so it works on copies. The arguments stay as typed and can be
    // printed next to the checked text.
    std::string type = words[0], text = words[1];
    const int rc = EdalEngItemCheck(type.data(), text.data(), upper ? 1 : 0);
    if (inv.json) {
        inv.out << "{\"type\":" << jsonString(words[0]) << ",\"text\":" << jsonString(words[1])
                << ",\"valid\":" << (rc == 0 ? "true" : "false") << ",\"result\":" << rc;
        // Present for a valid name only, so a reader of the JSON has to look at valid first. For a
        // valid abc with --upper, text stays abc and checked is ABC.
        if (rc == 0) inv.out << ",\"checked\":" << jsonString(text);
        inv.out << "}\n";
    } else if (rc == 0) {
        inv.out << "valid " << text << "\n";
    } else {
        inv.out << "invalid\n";
    }
    // Every nonzero result becomes exit code 1; the number itself appears in the JSON output
    // alone.
    return rc == 0 ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

// This stands outside the namespace, so the function is named in full. "--upper" has no trailing
// '=', which makes it a plain switch.
ZQ_COMMAND("check-name", "check-name TYPE TEXT [--upper]",
           "Checks TEXT against the name type TYPE (STN_NAME, ITM_NAME, SYS_NAME, ...) or\n"
           "an expression of name types joined by || and && (STN_NAME||ARA_NAME), applied\n"
           "left to right. Prints \"valid\" and the text (folded to upper case with\n"
           "--upper), or \"invalid\". --json prints {type, text, valid, result, checked}.\n"
           "Exit 0 when valid, 1 when invalid, 2 on bad usage.",
           zqtool::runCheckName, "--upper");
