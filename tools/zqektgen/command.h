// The commands of the zqektgen program. Each command is one file under
// commands/ that registers itself with ZQ_COMMAND; main.cpp parses the
// common options and dispatches.
#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace zqtool {

// Exit codes of every command.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;   // a query or job failed
constexpr int kExitUsage = 2;    // bad usage or bad input

struct Invocation {
    std::vector<std::string> args;   // the command's own arguments, options removed
    bool json = false;               // --json: machine-readable output
    std::string projectsRoot;        // --projects DIR (empty: the library's default)
    std::string project;             // --project NAME (empty: the only project under the root)
    std::ostream& out;
    std::ostream& err;
    std::map<std::string, std::string> options{};   // the command's own options given, with their values

    bool has(const std::string& option) const { return options.count(option) != 0; }
};

struct Command {
    const char* name;
    const char* synopsis;   // "instances STATION"
    const char* help;       // what it does, its arguments and options
    int (*run)(Invocation&);
    // The command's own options, blank-separated; a trailing '=' marks one
    // that takes a value ("--dir= --dry-run"). Any other is refused.
    const char* options = "";
};

// Moves the command's own options out of inv.args into inv.options. False,
// with a message on inv.err, for an option the command does not know or one
// without its value. "--" ends the options: what follows is plain arguments.
bool takeOptions(const Command& command, Invocation& inv);

// Registers a command at start-up; used through ZQ_COMMAND.
bool registerCommand(const Command& command);
const std::vector<Command>& commands();

// The project to work on: inv.project, else the only project folder under
// the projects root; empty and a message on err when there is none or more
// than one.
std::string resolveProject(Invocation& inv);
// Quotes a text as a JSON string (the program's JSON output needs no more).
std::string jsonString(const std::string& text);

}  // namespace zqtool

#define ZQ_COMMAND_CAT2(a, b) a##b
#define ZQ_COMMAND_CAT(a, b) ZQ_COMMAND_CAT2(a, b)
#define ZQ_COMMAND(...) \
    static const bool ZQ_COMMAND_CAT(zqCommandRegistered_, __LINE__) = \
        ::zqtool::registerCommand(::zqtool::Command{__VA_ARGS__})
