// zqektgen: builds projects from their description and runs the library's
// jobs on them. One parser serves every command alike: the common options,
// then the command's own options and arguments as its registration names
// them (options.h).
#include "codepage.h"
#include "command.h"
#include "help.h"
#include "jsonout.h"
#include "options.h"
#include "quote.h"
#include "suggest.h"

#include <zqccommon/zqclog.h>
#include <zqeeda/settings.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <iostream>
#include <new>
#include <sstream>
#include <streambuf>
#include <sys/stat.h>

namespace zqtool {

namespace {

// The vector is built on first use, so registerCommand also works from another source file's
// static initialisers, whatever order those run in.
std::vector<Command>& registry() {
    static std::vector<Command> all;
    return all;
}

const Command* findCommand(const std::string& name) {
    for (const Command& c : registry())
        if (name == c.name) return &c;
    return nullptr;
}

std::vector<std::string> commandNames() {
    std::vector<std::string> names{"help"};
    for (const Command& c : registry()) names.push_back(c.name);
    return names;
}

// Passes what is written on to another buffer (none: discards it), counts
// it and keeps its beginning.
class WatchedBuffer : public std::streambuf {
public:
    explicit WatchedBuffer(std::streambuf* target, size_t keep = 0)
        : target_(target), keep_(keep) {}
    size_t written() const { return written_; }
    const std::string& kept() const { return kept_; }

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        const char ch = static_cast<char>(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        written_ += static_cast<size_t>(n);
        if (kept_.size() < keep_)
            kept_.append(s, std::min(static_cast<size_t>(n), keep_ - kept_.size()));
        return target_ ? target_->sputn(s, n) : n;
    }
    int sync() override { return target_ ? target_->pubsync() : 0; }

private:
    std::streambuf* target_;
    size_t keep_;
    size_t written_ = 0;
    std::string kept_;
};

bool looksLikeOption(const std::string& a) {
    if (a.size() < 2 || a[0] != '-') return false;
    return a[1] == '-' || std::isalpha(static_cast<unsigned char>(a[1]));
}

bool isCommonValueOption(const std::string& a) {
    for (const CommonOption& c : commonOptions())
        if (c.value[0] && a == c.names) return true;
    return false;
}

// What a first look at the line finds before the real parse: the command
// and the requests that need none (help, version, the generated pages).
struct FirstLook {
    const Command* command = nullptr;
    int commandAt = 0, commandWords = 0;
    std::string firstWord;  // the word where the command stands
    bool help = false, version = false, json = false;
    std::string helpTopic;  // "help CMD"
    bool helpWord = false;
    std::string generate;  // --generate man|bash|zsh
};

FirstLook firstLook(int argc, char** argv) {
    FirstLook f;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") break;
        if (a == "--help" || a == "-h")
            f.help = true;
        else if (a == "--version")
            f.version = true;
        else if (a == "--json")
            f.json = true;
        else if (a == "--generate" && i + 1 < argc)
            f.generate = argv[++i];
        else if (a.rfind("--generate=", 0) == 0)
            f.generate = a.substr(11);
        else if (isCommonValueOption(a))
            ++i;
        else if (looksLikeOption(a))
            continue;
        else if (f.firstWord.empty()) {
            f.firstWord = a;
            f.commandAt = i;
            if (a == "help") {
                f.helpWord = true;
                for (int j = i + 1; j < argc && f.helpTopic.empty(); ++j)
                    if (!looksLikeOption(argv[j])) f.helpTopic = argv[j];
                if (i + 2 < argc && findCommand(f.helpTopic + " " + argv[i + 2]))
                    f.helpTopic += std::string(" ") + argv[i + 2];
                continue;
            }
            // A command of two words ("tuning apply") before one of one.
            if (i + 1 < argc && (f.command = findCommand(a + " " + argv[i + 1]))) {
                f.commandWords = 2;
                ++i;
            } else if ((f.command = findCommand(a))) {
                f.commandWords = 1;
            }
        }
    }
    return f;
}

// The message of the error object for a command that did not call fail():
// its first line on standard error that begins with the program's name
// (else its first line), without the name.
std::string firstMessage(const std::string& text) {
    const std::string prefix = "zqektgen: ";
    const size_t at = text.rfind(prefix, 0) == 0 ? 0 : text.find("\n" + prefix);
    const size_t begin = at == std::string::npos ? 0 : (at == 0 ? 0 : at + 1);
    std::string line = text.substr(begin, text.find('\n', begin) - begin);
    if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
    return line;
}

const char* exitKind(int code) {
    switch (code) {
    case kExitFailed:
        return "negative";
    case kExitUsage:
        return "usage";
    case kExitFault:
        return "fault";
    default:
        return "other";
    }
}

void writeErrorObject(Invocation& inv, int code, const std::string& stderrText, std::ostream& out) {
    nlohmann::json e = inv.errorDetails ? *inv.errorDetails : nlohmann::json::object();
    if (!e.contains("message")) e["message"] = firstMessage(stderrText);
    e["exit"] = code;
    e["kind"] = exitKind(code);
    out << jsonText({{"error", e}}) << "\n";
}

// A usage error found before the command runs.
int usageError(Invocation& inv, const std::string& message, const Command* command) {
    fail(inv, kExitUsage, message);
    if (command)
        inv.err << "usage: zqektgen " << command->synopsis << "\n";
    else
        inv.err << "'zqektgen --help' lists the commands\n";
    return kExitUsage;
}

// The command's options and arguments, and the common options, parsed
// with CLI11 into inv. A usage error's exit code, or kExitOk.
int parseLine(const Command& command, std::vector<std::string> words, Invocation& inv) {
    const Grammar grammar = grammarOf(command);
    CLI::App app{"zqektgen"};
    app.set_help_flag();
    app.allow_extras();
    std::map<std::string, std::string> values;
    std::map<std::string, bool> flags;
    auto add = [&](const std::string& names, bool takesValue) {
        const std::string key = names.substr(names.rfind(',') + 1);
        try {
            if (takesValue)
                app.add_option(names, values[key])
                    ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
            else
                app.add_flag(names, flags[key]);
        } catch (const CLI::ConstructionError&) {
            // A command's option of a common option's name: the common one holds.
        }
    };
    for (const CommonOption& c : commonOptions()) add(c.names, c.value[0] != '\0');
    for (const OptionSpec& o : grammar.options) add(o.name, o.takesValue);
    std::vector<std::string> single(grammar.arguments.size());
    std::vector<std::string> many;
    for (size_t i = 0; i < grammar.arguments.size(); ++i) {
        const std::string name = "argument" + std::to_string(i);
        if (grammar.arguments[i].many)
            app.add_option(name, many);
        else
            app.add_option(name, single[i]);
    }
    // A flag given a value ("--dry-run=0") would be taken as given, and an
    // empty value ("--dir=") would make the parser take the next word as
    // the value: the empty value is passed as a word of its own.
    std::vector<std::string> given;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--") {
            given.insert(given.end(), words.begin() + static_cast<long>(i), words.end());
            break;
        }
        const size_t eq = w.find('=');
        if (w.rfind("--", 0) == 0 && eq != std::string::npos) {
            const std::string name = w.substr(0, eq);
            if (flags.count(name))
                return usageError(inv, std::string(command.name) + ": " + name + " takes no value",
                                  &command);
            if (eq + 1 == w.size() && values.count(name)) {
                given.push_back(name);
                given.emplace_back();
                continue;
            }
        }
        // "--dir --kind-only": the value forgotten, the next option would be it.
        if (values.count(w) && i + 1 < words.size()) {
            const std::string& next = words[i + 1];
            const std::string nextName = next.substr(0, next.find('='));
            if (values.count(nextName) || flags.count(nextName))
                return usageError(inv,
                                  std::string(command.name) + ": " + w + " needs a value (" +
                                      quoteInput(next) + " is an option)",
                                  &command);
        }
        given.push_back(w);
    }
    words.swap(given);
    std::reverse(words.begin(), words.end());
    try {
        app.parse(words);
    } catch (const CLI::ArgumentMismatch& e) {
        // "--dir: 1 required TEXT missing": the option given without its value.
        const std::string what = e.what();
        return usageError(
            inv,
            std::string(command.name) + ": " + what.substr(0, what.find(':')) + " needs a value",
            &command);
    } catch (const CLI::ParseError& e) {
        return usageError(inv, std::string(command.name) + ": " + e.what(), &command);
    }
    bool plainOnly = false;  // after "--", which the parser keeps among the extras
    for (const std::string& extra : app.remaining()) {
        if (extra == "--" && !plainOnly) {
            plainOnly = true;
            continue;
        }
        if (!plainOnly && looksLikeOption(extra)) {
            const std::string name = extra.substr(0, extra.find('='));
            std::vector<std::string> known;
            for (const OptionSpec& o : grammar.options) known.push_back(o.name);
            for (const CommonOption& c : commonOptions()) {
                std::istringstream names(c.names);
                for (std::string n; std::getline(names, n, ',');) known.push_back(n);
            }
            return usageError(inv,
                              std::string(command.name) + ": unknown option " + quoteInput(name) +
                                  didYouMean(name, known),
                              &command);
        }
        return usageError(inv,
                          std::string(command.name) + ": unexpected argument " + quoteInput(extra),
                          &command);
    }
    for (size_t i = 0; i < grammar.arguments.size(); ++i) {
        const ArgumentSpec& a = grammar.arguments[i];
        auto* option = app.get_option("argument" + std::to_string(i));
        if (option->count() == 0) {
            if (!a.optional)
                return usageError(inv, std::string(command.name) + ": missing " + a.name, &command);
            continue;
        }
        if (a.many)
            inv.args.insert(inv.args.end(), many.begin(), many.end());
        else
            inv.args.push_back(single[i]);
    }
    for (const OptionSpec& o : grammar.options)
        if (app.get_option(o.name)->count() > 0)
            inv.options[o.name] = o.takesValue ? values[o.name] : "";
    inv.projectsRoot = values["--projects"];
    inv.project = values["--project"];
    inv.json = flags["--json"];
    inv.quiet = flags["--quiet"];
    inv.verbose = flags["--verbose"];
    return kExitOk;
}

int runCommand(const Command& command, Invocation& inv) {
    try {
        return command.run(inv);
    } catch (const std::bad_alloc&) {
        return fail(inv, kExitFault, std::string(command.name) + ": out of memory");
    } catch (const std::exception& e) {
        return fail(inv, kExitFault, std::string(command.name) + ": internal fault: " + e.what());
    }
}

}  // namespace

// The constant result lets a call initialise a namespace-scope variable, which registers the
// command before main runs.
bool registerCommand(const Command& command) {
    registry().push_back(command);
    return true;
}

std::vector<Command> commands() {
    std::vector<Command> sorted = registry();
    std::sort(sorted.begin(), sorted.end(),
              [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    return sorted;
}

int fail(Invocation& inv, int exitCode, const std::string& message) {
    return fail(inv, exitCode, message, nlohmann::json::object());
}

int fail(Invocation& inv, int exitCode, const std::string& message, const nlohmann::json& details) {
    inv.err << "zqektgen: " << boundMessage(message) << "\n";
    if (!inv.errorDetails)
        inv.errorDetails = std::make_shared<nlohmann::json>(nlohmann::json::object());
    if (!inv.errorDetails->contains("message"))
        (*inv.errorDetails)["message"] = boundMessage(message);
    if (details.is_object()) inv.errorDetails->update(details);
    return exitCode;
}

std::string resolveProject(Invocation& inv) {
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
    if (!inv.project.empty()) {
        if (std::find(found.begin(), found.end(), inv.project) != found.end()) return inv.project;
        fail(inv, kExitUsage,
             "no project " + quoteInput(inv.project) + " under " + quoteInput(root) +
                 didYouMean(inv.project, found),
             {{"project", inv.project}});
        return {};
    }
    if (found.size() == 1) return found[0];
    fail(inv, kExitUsage,
         std::string(found.empty() ? "no project" : "more than one project") + " under " +
             quoteInput(root) + "; name one with --project");
    return {};
}

}  // namespace zqtool

int main(int argc, char** argv) {
    using namespace zqtool;
    // Past a file-size limit a write fails with EFBIG and is reported like a
    // full disk; the signal would end the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    useProjectCodePage();
    WatchedBuffer errBuffer(std::cerr.rdbuf(), 4096);
    std::ostream err(&errBuffer);
    WatchedBuffer outBuffer(std::cout.rdbuf());
    std::ostream out(&outBuffer);
    Invocation inv{{}, false, {}, {}, out, err};
    const FirstLook first = firstLook(argc, argv);
    inv.json = first.json;
    auto finish = [&](int code) {
        out.flush();
        if (inv.json && code != kExitOk && outBuffer.written() == 0 && !inv.quiet)
            writeErrorObject(inv, code, errBuffer.kept(), std::cout);
        std::cout.flush();
        return code;
    };

    if (!first.generate.empty()) {
        if (first.generate == "man")
            writeManPage(std::cout);
        else if (!writeCompletion(first.generate, std::cout))
            return finish(usageError(inv, "--generate takes man, bash or zsh", nullptr));
        return kExitOk;
    }
    if (first.version) {
        if (first.json)
            std::cout << jsonText({{"program", "zqektgen"}, {"version", programVersion()}}) << "\n";
        else
            std::cout << "zqektgen " << programVersion() << "\n";
        return kExitOk;
    }
    if (first.helpWord || (first.help && !first.command && first.firstWord.empty())) {
        if (first.helpTopic.empty()) {
            printUsage(std::cout);
            return kExitOk;
        }
        if (const Command* c = findCommand(first.helpTopic)) {
            printCommandHelp(*c, std::cout);
            return kExitOk;
        }
        return finish(usageError(inv,
                                 "help: unknown command " + quoteInput(first.helpTopic) +
                                     didYouMean(first.helpTopic, commandNames()),
                                 nullptr));
    }
    if (!first.command) {
        if (first.firstWord.empty()) {
            fail(inv, kExitUsage, "no command given");
            printUsage(err);
            return finish(kExitUsage);
        }
        return finish(usageError(inv,
                                 "unknown command " + quoteInput(first.firstWord) +
                                     didYouMean(first.firstWord, commandNames()),
                                 nullptr));
    }
    const Command& command = *first.command;
    if (first.help) {
        printCommandHelp(command, std::cout);
        return kExitOk;
    }
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i)
        if (i < first.commandAt || i >= first.commandAt + first.commandWords)
            words.push_back(argv[i]);
    if (int code = parseLine(command, words, inv)) return finish(code);

    WatchedBuffer discard(nullptr);
    if (inv.quiet) out.rdbuf(&discard);
    if (inv.verbose) zqc::setSinkStderr();
    if (!inv.projectsRoot.empty()) zqeeda::setProjectsRoot(inv.projectsRoot.c_str());
    return finish(runCommand(command, inv));
}
