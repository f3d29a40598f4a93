#include "help.h"
#include "options.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace zqtool {

namespace {

const char* kUsageLine = "zqektgen [OPTIONS] COMMAND [ARGS...]";

void printCommonOptions(std::ostream& os) {
    for (const CommonOption& c : commonOptions()) {
        std::string names = c.names;
        const size_t comma = names.find(',');
        if (comma != std::string::npos) names.replace(comma, 1, ", ");
        std::string left = names + (c.value[0] ? std::string(" ") + c.value : "");
        os << "  " << left << std::string(left.size() < 18 ? 18 - left.size() : 1, ' ') << c.help
           << "\n";
    }
}

// roff needs backslashes doubled and a leading dot or quote kept from
// starting a request.
std::string roff(const std::string& text) {
    std::string o;
    for (char c : text) {
        if (c == '\\')
            o += "\\e";
        else if (c == '-')
            o += "\\-";
        else
            o += c;
    }
    return o;
}

std::string roffLine(const std::string& line) {
    std::string r = roff(line);
    if (!r.empty() && (r[0] == '.' || r[0] == '\'')) r = "\\&" + r;
    return r;
}

// What a shell completes after the program's name: the first word of each
// command (commands of two words share it), with the options of all that
// begin with it.
struct CommandWord {
    std::string word;
    std::string help;
    std::vector<OptionSpec> options;
};

std::vector<CommandWord> commandWords() {
    std::vector<CommandWord> words;
    for (const Command& c : commands()) {
        const std::string name = c.name;
        const std::string first = name.substr(0, name.find(' '));
        if (words.empty() || words.back().word != first) {
            std::string help = c.help ? c.help : "";
            words.push_back({first, help.substr(0, help.find('\n')), {}});
        }
        std::vector<OptionSpec>& options = words.back().options;
        for (const OptionSpec& o : grammarOf(c).options)
            if (std::none_of(options.begin(), options.end(),
                             [&](const OptionSpec& k) { return k.name == o.name; }))
                options.push_back(o);
    }
    return words;
}

std::vector<std::string> optionWords(const CommandWord& c) {
    std::vector<std::string> words;
    for (const OptionSpec& o : c.options) words.push_back(o.name);
    for (const CommonOption& o : commonOptions()) {
        std::istringstream names(o.names);
        for (std::string n; std::getline(names, n, ',');) words.push_back(n);
    }
    return words;
}

std::string joined(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
}

// Arguments whose values a shell can complete as file names.
bool namesFile(const std::string& argument) {
    return argument.find('.') != std::string::npos || argument.find("FILE") != std::string::npos ||
           argument == "DIR";
}

void writeBash(std::ostream& os) {
    os << "# bash completion for zqektgen\n"
          "_zqektgen() {\n"
          "    local cur prev cmd i\n"
          "    cur=${COMP_WORDS[COMP_CWORD]}\n"
          "    prev=${COMP_WORDS[COMP_CWORD-1]}\n"
          "    cmd=\n"
          "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
          "        case ${COMP_WORDS[i]} in\n"
          "            --projects|--project) ((i++)) ;;\n"
          "            -*) ;;\n"
          "            *) cmd=${COMP_WORDS[i]}; break ;;\n"
          "        esac\n"
          "    done\n"
          "    case $prev in\n"
          "        --projects) COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n"
          "        --project) return ;;\n";
    // Options with a value that names a file.
    std::vector<std::string> fileOptions;
    for (const CommandWord& c : commandWords())
        for (const OptionSpec& o : c.options)
            if (o.takesValue && namesFile(o.valueName)) fileOptions.push_back(o.name);
    if (!fileOptions.empty()) {
        std::string alts;
        for (const std::string& o : fileOptions) alts += (alts.empty() ? "" : "|") + o;
        os << "        " << alts << ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
    }
    os << "    esac\n"
          "    if [[ -z $cmd ]]; then\n"
          "        if [[ $cur == -* ]]; then\n"
          "            COMPREPLY=($(compgen -W \"";
    std::vector<std::string> common;
    for (const CommonOption& o : commonOptions()) {
        std::istringstream names(o.names);
        for (std::string n; std::getline(names, n, ',');) common.push_back(n);
    }
    os << joined(common)
       << "\" -- \"$cur\"))\n"
          "        else\n"
          "            COMPREPLY=($(compgen -W \"help";
    for (const CommandWord& c : commandWords()) os << " " << c.word;
    os << "\" -- \"$cur\"))\n"
          "        fi\n"
          "        return\n"
          "    fi\n"
          "    case $cmd in\n";
    for (const CommandWord& c : commandWords()) {
        os << "        " << c.word << ")\n"
           << "            if [[ $cur == -* ]]; then COMPREPLY=($(compgen -W \""
           << joined(optionWords(c))
           << "\" -- \"$cur\")); else COMPREPLY=($(compgen -f -- \"$cur\")); fi ;;\n";
    }
    os << "        help) COMPREPLY=($(compgen -W \"";
    for (const CommandWord& c : commandWords()) os << c.word << " ";
    os << "\" -- \"$cur\")) ;;\n"
          "    esac\n"
          "}\n"
          "complete -o filenames -F _zqektgen zqektgen\n";
}

// zsh's own words for a description: brackets and colons would end it.
std::string zshText(const std::string& text) {
    std::string o;
    for (char c : text) {
        if (c == '\'')
            o += "'\\''";
        else if (c == '[' || c == ']')
            o += '\\', o += c;
        else if (c == ':')
            o += "\\:";
        else
            o += c;
    }
    return o;
}

void writeZsh(std::ostream& os) {
    os << "#compdef zqektgen\n"
          "# zsh completion for zqektgen\n"
          "_zqektgen() {\n"
          "    local -a commands common\n"
          "    commands=(\n"
          "        'help:the usage of the program or of a command'\n";
    for (const CommandWord& c : commandWords())
        os << "        '" << zshText(c.word) << ":" << zshText(c.help) << "'\n";
    os << "    )\n"
          "    common=(\n";
    for (const CommonOption& o : commonOptions()) {
        const std::string names = o.names;
        const size_t comma = names.find(',');
        std::string value;
        if (o.value[0])
            value = std::string(":") + o.value + ":" +
                    (std::string(o.value) == "DIR" ? "_files -/" : " ");
        const std::string text = "[" + zshText(o.help) + "]" + value + "'";
        if (comma == std::string::npos) {
            os << "        '" << names << text << "\n";
        } else {
            const std::string a = names.substr(0, comma), b = names.substr(comma + 1);
            os << "        '(" << a << " " << b << ")'{" << a << "," << b << "}'" << text << "\n";
        }
    }
    os << "    )\n"
          "    _arguments -C $common '1:command:->command' '*::argument:->argument' && return\n"
          "    case $state in\n"
          "        command) _describe -t commands 'zqektgen command' commands ;;\n"
          "        argument)\n"
          "            case $words[1] in\n"
          "                help) _describe -t commands 'zqektgen command' commands ;;\n";
    for (const CommandWord& c : commandWords()) {
        os << "                " << c.word << ") _arguments $common";
        for (const OptionSpec& o : c.options) {
            os << " '" << o.name << "[" << zshText(o.name) << "]";
            if (o.takesValue)
                os << ":" << zshText(o.valueName) << ":"
                   << (namesFile(o.valueName) ? "_files" : " ");
            os << "'";
        }
        os << " '*:argument:_files' ;;\n";
    }
    os << "            esac ;;\n"
          "    esac\n"
          "}\n"
          "_zqektgen \"$@\"\n";
}

}  // namespace

void printUsage(std::ostream& os) {
    os << "usage: " << kUsageLine << "\n"
       << "       zqektgen help COMMAND   (or zqektgen COMMAND --help)\n\noptions:\n";
    printCommonOptions(os);
    os << "\ncommands:\n";
    for (const Command& c : commands()) {
        std::string synopsis = c.synopsis;
        for (size_t at = synopsis.find('\n'); at != std::string::npos;
             at = synopsis.find('\n', at + 3))
            synopsis.replace(at, 1, "\n  ");
        os << "  " << synopsis << "\n";
    }
}

void printCommandHelp(const Command& command, std::ostream& os) {
    os << "usage: zqektgen " << command.synopsis << "\n\n" << command.help << "\n";
}

void writeManPage(std::ostream& os) {
    os << ".TH ZQEKTGEN 1 \"\" \"zqektgen " << programVersion() << "\" \"User Commands\"\n"
       << ".SH NAME\nzqektgen \\- build control-station projects and run the engineering library's "
          "jobs on them\n"
       << ".SH SYNOPSIS\n.B zqektgen\n[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fIARGS\\fR...]\n.br\n"
       << ".B zqektgen help\n\\fICOMMAND\\fR\n"
       << ".SH DESCRIPTION\n"
       << "zqektgen builds a project from its JSON description and runs the library's jobs on it:\n"
       << "stations and instances, connections checked and registered, names and labels checked,\n"
       << "tuning values, paths, drawings and report pages.\n"
       << "Options may stand anywhere on the line, as \\fB\\-\\-opt value\\fR or "
          "\\fB\\-\\-opt=value\\fR;\n"
       << "\\fB\\-\\-\\fR makes every argument after it a plain one. Where a command reads or "
          "writes a\n"
       << "file, \\fB\\-\\fR stands for standard input or output.\n"
       << ".SH OPTIONS\n";
    for (const CommonOption& c : commonOptions()) {
        std::string names = c.names;
        std::string bold;
        std::istringstream parts(names);
        for (std::string n; std::getline(parts, n, ',');)
            bold += (bold.empty() ? "" : ", ") + roff(n);
        os << ".TP\n\\fB" << bold << "\\fR"
           << (c.value[0] ? std::string(" \\fI") + c.value + "\\fR" : "") << "\n"
           << roffLine(c.help) << "\n";
    }
    os << ".SH COMMANDS\n";
    for (const Command& c : commands()) {
        std::string synopsis = c.synopsis;
        for (char& ch : synopsis) ch = ch == '\n' ? ' ' : ch;
        os << ".TP\n\\fB" << roff(synopsis) << "\\fR\n";
        std::istringstream lines(c.help ? c.help : "");
        bool first = true;
        for (std::string line; std::getline(lines, line);) {
            if (!first && !line.empty() && line[0] == ' ') os << ".br\n";
            os << roffLine(line) << "\n";
            first = false;
        }
    }
    os << ".SH EXIT STATUS\n"
       << ".TP\n0\nsuccess\n"
       << ".TP\n1\na negative answer: a refused connection, an invalid name, a failed check\n"
       << ".TP\n2\nbad usage or bad input: an unknown command or option, a wrong number of "
          "arguments,\n"
       << "a station, instance or project that does not exist, a file that cannot be read or is "
          "damaged\n"
       << ".TP\n3\nan internal fault: the job could not be carried out (a write that failed, "
          "memory)\n"
       << ".SH ENVIRONMENT\n"
       << ".TP\nZQ_PROJECTS_ROOT\nthe projects root when \\fB\\-\\-projects\\fR is not given\n"
       << ".TP\nZQ_LOG_FILE\na file for the library's log lines (\\fB\\-\\fR: standard error)\n"
       << ".TP\nZQ_BUILD_JOBS\nthreads that \\fBbuild\\fR reads and writes a large description on\n"
       << ".SH OUTPUT\n"
       << "With \\fB\\-\\-json\\fR every command prints one JSON object; a failure prints\n"
       << "{\"error\": {\"message\": ..., \"exit\": ...}}.\n";
}

bool writeCompletion(const std::string& shell, std::ostream& os) {
    if (shell == "bash")
        writeBash(os);
    else if (shell == "zsh")
        writeZsh(os);
    else
        return false;
    return true;
}

}  // namespace zqtool
