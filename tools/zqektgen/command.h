// The commands of the zqektgen program. Each command is one file under
// commands/ that registers itself with ZQ_COMMAND; main.cpp parses the
// command line for all of them alike (cli.h) and dispatches.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zqtool {

// Exit codes of every command (docs/cli.md).
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // a negative answer: a refused connection, a failed check
constexpr int kExitUsage = 2;   // bad usage or bad input: arguments, names, files
constexpr int kExitFault = 3;   // an internal fault: the job could not be carried out

struct Invocation {
    std::vector<std::string> args;  // the command's own arguments, options removed
    bool json = false;              // --json: machine-readable output
    std::string projectsRoot;       // --projects DIR (empty: the library's default)
    std::string project;            // --project NAME (empty: the only project under the root)
    std::ostream& out;
    std::ostream& err;
    std::map<std::string, std::string>
        options{};         // the command's own options given, with their values
    bool quiet = false;    // -q: nothing on standard output, no progress
    bool verbose = false;  // -v: the library's log lines on standard error
    // What fail() adds to the {"error": {...}} object under --json.
    std::shared_ptr<nlohmann::json> errorDetails{};

    bool has(const std::string& option) const { return options.count(option) != 0; }
};

struct Command {
    const char* name;
    // "instances STATION": the command's name, then its arguments in upper
    // case ([OPTIONAL], MANY...) and its options; the parser takes the
    // arguments' names and number from it. A synopsis of several forms (one
    // per line, or joined by " | ") bounds no number: the command checks.
    const char* synopsis;
    const char* help;  // what it does, its arguments and options
    int (*run)(Invocation&);
    // The command's own options, blank-separated; a trailing '=' marks one
    // that takes a value ("--dir= --dry-run"). Any other is refused.
    const char* options = "";
};

// Registers a command at start-up; used through ZQ_COMMAND.
bool registerCommand(const Command& command);
// Every registered command, in name order.
std::vector<Command> commands();

// The project to work on: inv.project, else the only project folder under
// the projects root; empty and a message on err when there is none or more
// than one.
std::string resolveProject(Invocation& inv);

// A failure the command reports: the message on standard error (after
// "zqektgen: "), and under --json the object {"error": {"message", "exit",
// ...details}} on standard output. Returns exitCode.
int fail(Invocation& inv, int exitCode, const std::string& message);
int fail(Invocation& inv, int exitCode, const std::string& message, const nlohmann::json& details);

// A text as a JSON string, for output put together by hand; writeJson
// (jsonout.h) writes whole values.
std::string jsonString(const std::string& text);

}  // namespace zqtool

#define ZQ_COMMAND_CAT2(a, b) a##b
#define ZQ_COMMAND_CAT(a, b) ZQ_COMMAND_CAT2(a, b)
#define ZQ_COMMAND(...)                                                \
    static const bool ZQ_COMMAND_CAT(zqCommandRegistered_, __LINE__) = \
        ::zqtool::registerCommand(::zqtool::Command{__VA_ARGS__})
