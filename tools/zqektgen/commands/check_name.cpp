// zqektgen check-name TYPE TEXT [--upper]: checks a name against a name type
// or an expression of name types.
#include "command.h"
#include "jsonout.h"

#include <zqektgen/check.h>

#include <ostream>
#include <string>
#include <vector>

namespace zqtool {
namespace {

// Runs one name check and turns the library's result code into a line or a JSON object and an exit
// status. Both words are copied first because EdalEngItemCheck is given writable buffers: plain
// output and "checked" show the text as it stands after the call, while "type" and "text" in the
// JSON repeat what was typed.
int runCheckName(Invocation& inv) {
    const std::vector<std::string>& words = inv.args;
    const bool upper = inv.has("--upper");
    std::string type = words[0], text = words[1];
    const int rc = EdalEngItemCheck(type.data(), text.data(), upper ? 1 : 0);
    if (inv.json) {
        nlohmann::json j = {
            {"type", words[0]}, {"text", words[1]}, {"valid", rc == 0}, {"result", rc}};
        // Going through c_str() ends the value at the first NUL in the buffer, whatever length the
        // std::string still reports.
        if (rc == 0) j["checked"] = text.c_str();
        writeJson(inv, j);
    } else if (rc == 0) {
        inv.out << "valid " << text << "\n";
    } else {
        inv.out << "invalid\n";
    }
    return rc == 0 ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zqtool

ZQ_COMMAND("check-name", "check-name TYPE TEXT [--upper]",
           "Checks TEXT against the name type TYPE (STN_NAME, ITM_NAME, SYS_NAME, ...) or\n"
           "an expression of name types joined by || and && (STN_NAME||ARA_NAME), applied\n"
           "left to right. Prints \"valid\" and the text (folded to upper case with\n"
           "--upper), or \"invalid\". --json prints {type, text, valid, result, checked}.\n"
           "Exit 0 when valid, 1 when invalid, 2 on bad usage.",
           zqtool::runCheckName, "--upper");
