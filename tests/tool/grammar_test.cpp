// A command's arguments and options as the parser reads them from its
// registration: the synopsis gives the arguments, the options string the
// options and the synopsis their value names.
#include "options.h"

#include <gtest/gtest.h>

namespace {

int run(zqtool::Invocation&) { return 0; }

std::string names(const zqtool::Grammar& g) {
    std::string s;
    for (const zqtool::ArgumentSpec& a : g.arguments)
        s += (s.empty() ? "" : " ") + std::string(a.optional ? "?" : "") + a.name +
             (a.many ? "..." : "");
    return s;
}

TEST(Grammar, ArgumentsAndTheirNumberFromTheSynopsis) {
    struct Case {
        const char* name;
        const char* synopsis;
        const char* options;
        const char* arguments;  // ?optional, many...
        size_t fewest;
        long most;
    } cases[] = {
        {"stations", "stations", "", "", 0, 0},
        {"build", "build DESC.json [--projects DIR]", "", "DESC.json", 1, 1},
        {"label", "label LABEL [STATION]", "", "LABEL ?STATION", 1, 2},
        {"path", "path [GETTER [ARGS...]]", "", "?GETTER ?ARGS...", 0, -1},
        {"graph", "graph STATION [--around TAG [--depth N]] [--format dot|svg] [--results FILE]",
         "--around= --depth= --format= --results=", "STATION", 1, 1},
        {"report", "report STATION --html FILE.html [--results FILE.json]",
         "--html= --results=", "STATION", 1, 1},
        {"graph", "graph STATION [--loops DIR | --around TAG [--depth N]] [--format dot|svg]",
         "--loops= --around= --depth= --format=", "STATION", 1, 1},
        {"cnct",
         "cnct STATION TYPE OWN-INSTANCE OWN-ITEM TARGET [--dir I|O] [--kind-only] [--dry-run]",
         "--dir= --kind-only --dry-run", "STATION TYPE OWN-INSTANCE OWN-ITEM TARGET", 5, 5},
        // A command of two words, and one of two forms that checks its own.
        {"tuning apply", "tuning apply STATION [FILE]", "", "STATION ?FILE", 1, 2},
        {"tuning", "tuning STATION INSTANCE PAIRS\ntuning apply STATION", "", "?ARGS...", 0, -1},
        {"tuning", "tuning STATION INSTANCE PAIRS | tuning apply STATION", "", "?ARGS...", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.synopsis);
        const zqtool::Grammar g =
            zqtool::grammarOf(zqtool::Command{c.name, c.synopsis, "", run, c.options});
        EXPECT_EQ(names(g), c.arguments);
        EXPECT_EQ(g.fewest(), c.fewest);
        EXPECT_EQ(g.most(), c.most);
    }
}

TEST(Grammar, OptionsWithTheirValueNames) {
    const zqtool::Grammar g = zqtool::grammarOf(
        zqtool::Command{"graph", "graph STATION [--around TAG [--depth N]] [--format dot|svg]", "",
                        run, "--around= --depth= --format= --results= --legend"});
    ASSERT_EQ(g.options.size(), 5u);
    const char* values[] = {"TAG", "N", "dot|svg", "VALUE", ""};
    for (size_t i = 0; i < g.options.size(); ++i) {
        EXPECT_EQ(g.options[i].valueName, values[i]) << g.options[i].name;
        EXPECT_EQ(g.options[i].takesValue, i < 4) << g.options[i].name;
    }
}

}  // namespace
