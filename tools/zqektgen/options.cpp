// The options of one command: each command names the options it takes, and
// anything else that looks like an option is refused before it runs.
#include "command.h"

#include <cctype>
#include <ostream>
#include <sstream>

namespace zqtool {

namespace {

// "--word" or "-x"; a lone "-" and negative numbers are plain arguments.
bool looksLikeOption(const std::string& a) {
    if (a.size() < 2 || a[0] != '-') return false;
    return a[1] == '-' || std::isalpha(static_cast<unsigned char>(a[1]));
}

// The command's options by name, each with whether it takes a value.
std::map<std::string, bool> declaredOptions(const Command& command) {
    std::map<std::string, bool> declared;
    std::istringstream words(command.options ? command.options : "");
    for (std::string w; words >> w;) {
        const bool takesValue = w.back() == '=';
        if (takesValue) w.pop_back();
        declared[w] = takesValue;
    }
    return declared;
}

}  // namespace

bool takeOptions(const Command& command, Invocation& inv) {
    const std::map<std::string, bool> declared = declaredOptions(command);
    std::vector<std::string> plain;
    for (size_t i = 0; i < inv.args.size(); ++i) {
        const std::string& a = inv.args[i];
        if (a == "--") {
            plain.insert(plain.end(), inv.args.begin() + static_cast<long>(i) + 1, inv.args.end());
            break;
        }
        if (!looksLikeOption(a)) {
            plain.push_back(a);
            continue;
        }
        const size_t eq = a.find('=');
        const std::string name = a.substr(0, eq);
        const auto it = declared.find(name);
        if (it == declared.end()) {
            inv.err << "zqektgen: " << command.name << ": unknown option '" << name << "'\n";
            return false;
        }
        if (!it->second) {
            if (eq != std::string::npos) {
                inv.err << "zqektgen: " << command.name << ": " << name << " takes no value\n";
                return false;
            }
            inv.options[name];
        } else if (eq != std::string::npos) {
            inv.options[name] = a.substr(eq + 1);
        } else if (i + 1 < inv.args.size()) {
            inv.options[name] = inv.args[++i];
        } else {
            inv.err << "zqektgen: " << command.name << ": " << name << " needs a value\n";
            return false;
        }
    }
    inv.args.swap(plain);
    return true;
}

}  // namespace zqtool
