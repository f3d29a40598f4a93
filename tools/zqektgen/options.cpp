// A command's options and arguments, read from its registration.
#include "options.h"

#include <zqektgen/version.h>

#include <sstream>

namespace zqtool {

namespace {

std::vector<OptionSpec> declaredOptions(const Command& command) {
    std::vector<OptionSpec> declared;
    std::istringstream words(command.options ? command.options : "");
    for (std::string w; words >> w;) {
        OptionSpec o;
        o.takesValue = w.back() == '=';
        if (o.takesValue) w.pop_back();
        o.name = w;
        declared.push_back(o);
    }
    return declared;
}

OptionSpec* findOption(std::vector<OptionSpec>& options, const std::string& name) {
    for (OptionSpec& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

// One word of the synopsis without its brackets; depth counts the brackets
// open around it, and *bracketed says whether it stands in any.
std::string bareWord(const std::string& word, int& depth, bool* bracketed) {
    const size_t begin = word.find_first_not_of('[');
    if (begin == std::string::npos) {
        depth += static_cast<int>(word.size());
        return {};
    }
    depth += static_cast<int>(begin);
    *bracketed = depth > 0;
    const size_t end = word.find_last_not_of(']') + 1;
    depth -= static_cast<int>(word.size() - end);
    return word.substr(begin, end - begin);
}

// Whether an option the synopsis shows but the command does not declare
// (one of the common options) is followed by its value.
bool commonTakesValue(const std::string& name);

}  // namespace

size_t Grammar::fewest() const {
    size_t n = 0;
    for (const ArgumentSpec& a : arguments) n += a.optional ? 0 : 1;
    return n;
}

long Grammar::most() const {
    long n = 0;
    for (const ArgumentSpec& a : arguments) {
        if (a.many) return -1;
        ++n;
    }
    return n;
}

Grammar grammarOf(const Command& command) {
    Grammar g;
    g.options = declaredOptions(command);
    std::istringstream words(command.synopsis ? command.synopsis : "");
    std::string w;
    // The command's own name (a name of two words: both).
    for (std::istringstream name(command.name); name >> w;) words >> w;
    int depth = 0;
    OptionSpec* awaitingValue = nullptr;
    bool skipValue = false;
    bool severalForms = false;
    for (std::string word; words >> word;) {
        bool bracketed = false;
        std::string bare = bareWord(word, depth, &bracketed);
        if (bare.empty()) continue;
        if (bare == "|") {
            // Between the forms of the command, or between alternatives in
            // brackets ([--loops DIR | --around TAG]).
            severalForms = severalForms || !bracketed;
            continue;
        }
        if (skipValue) {
            if (awaitingValue) awaitingValue->valueName = bare;
            awaitingValue = nullptr;
            skipValue = false;
            continue;
        }
        if (bare[0] == '-') {
            OptionSpec* o = findOption(g.options, bare);
            awaitingValue = o && o->takesValue ? o : nullptr;
            skipValue = awaitingValue || (!o && commonTakesValue(bare));
            continue;
        }
        ArgumentSpec a;
        a.optional = bracketed;
        a.many = bare.size() > 3 && bare.compare(bare.size() - 3, 3, "...") == 0;
        a.name = a.many ? bare.substr(0, bare.size() - 3) : bare;
        g.arguments.push_back(a);
    }
    for (OptionSpec& o : g.options)
        if (o.takesValue && o.valueName.empty()) o.valueName = "VALUE";
    const std::string synopsis = command.synopsis ? command.synopsis : "";
    if (severalForms || synopsis.find('\n') != std::string::npos)
        g.arguments = {ArgumentSpec{"ARGS", true, true}};
    return g;
}

const std::vector<CommonOption>& commonOptions() {
    static const std::vector<CommonOption> all = {
        {"--projects", "DIR", "the projects root; else ZQ_PROJECTS_ROOT, else ./projects"},
        {"--project", "NAME", "the project to work on; else the only project under the root"},
        {"--json", "", "machine-readable output: one JSON object on standard output"},
        {"-q,--quiet", "",
         "nothing on standard output and no progress line; the exit code answers"},
        {"-v,--verbose", "", "the library's log lines on standard error"},
        {"-h,--help", "", "the usage of the program or of the command"},
        {"--version", "", "the program's version"},
    };
    return all;
}

namespace {
bool commonTakesValue(const std::string& name) {
    for (const CommonOption& c : commonOptions())
        if (c.value[0] && name == c.names) return true;
    return false;
}
}  // namespace

const char* programVersion() { return ZQEKTGEN_VERSION; }

}  // namespace zqtool
