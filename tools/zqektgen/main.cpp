// zqektgen: builds projects from their description and runs the library's
// jobs on them.
#include "command.h"
#include "quote.h"

#include <zqeeda/settings.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <iostream>
#include <sys/stat.h>

namespace zqtool {

namespace {
std::vector<Command>& registry() {
    static std::vector<Command> all;
    return all;
}

void printUsage(std::ostream& os) {
    os << "usage: zqektgen [--projects DIR] [--project NAME] [--json] COMMAND [ARGS...]\n"
          "       zqektgen COMMAND --help\n\ncommands:\n";
    std::vector<Command> sorted = registry();
    std::sort(sorted.begin(), sorted.end(),
              [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const Command& c : sorted) os << "  " << c.synopsis << "\n";
}

const Command* findCommand(const std::string& name) {
    for (const Command& c : registry())
        if (name == c.name) return &c;
    return nullptr;
}
}  // namespace

bool registerCommand(const Command& command) {
    registry().push_back(command);
    return true;
}

const std::vector<Command>& commands() { return registry(); }

std::string resolveProject(Invocation& inv) {
    if (!inv.project.empty()) return inv.project;
    std::string root = zqeeda::projectsRoot();
    std::vector<std::string> found;
    if (DIR* d = opendir(root.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n == "." || n == ".." || n[0] == '.') continue;
            struct stat st;
            if (stat((root + "/" + n).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) found.push_back(n);
        }
        closedir(d);
    }
    if (found.size() == 1) return found[0];
    inv.err << "zqektgen: " << (found.empty() ? "no project" : "more than one project") << " under "
            << quoteInput(root) << "; name one with --project\n";
    return {};
}

std::string jsonString(const std::string& text) {
    std::string o = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': o += "\\\""; break;
        case '\\': o += "\\\\"; break;
        case '\n': o += "\\n"; break;
        case '\r': o += "\\r"; break;
        case '\t': o += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                o += buf;
            } else {
                o += static_cast<char>(c);
            }
        }
    }
    return o + "\"";
}

}  // namespace zqtool

int main(int argc, char** argv) {
    using namespace zqtool;
    // Past a file-size limit a write fails with EFBIG and is reported like a
    // full disk; the signal would end the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    Invocation inv{{}, false, {}, {}, std::cout, std::cerr};
    const Command* command = nullptr;
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--json") {
            inv.json = true;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if ((a == "--projects" || a == "--project") && i + 1 < argc) {
            (a == "--projects" ? inv.projectsRoot : inv.project) = argv[++i];
        } else if (a == "--projects" || a == "--project") {
            std::cerr << "zqektgen: " << a << " needs a value\n";
            return kExitUsage;
        } else if (!command && a.size() > 0 && a[0] != '-') {
            command = findCommand(a);
            if (!command) {
                std::cerr << "zqektgen: unknown command " << quoteInput(a) << "\n";
                printUsage(std::cerr);
                return kExitUsage;
            }
        } else {
            inv.args.push_back(a);
        }
    }
    if (!command) {
        printUsage(help ? std::cout : std::cerr);
        return help ? kExitOk : kExitUsage;
    }
    if (help) {
        std::cout << "usage: zqektgen " << command->synopsis << "\n\n" << command->help << "\n";
        return kExitOk;
    }
    if (!takeOptions(*command, inv)) return kExitUsage;
    if (!inv.projectsRoot.empty()) zqeeda::setProjectsRoot(inv.projectsRoot.c_str());
    try {
        return command->run(inv);
    } catch (const std::exception& e) {
        std::cerr << "zqektgen: " << boundMessage(e.what()) << "\n";
        return kExitFailed;
    }
}
