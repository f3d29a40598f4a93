// What every command of the program shares: help, version, both forms of an
// option, unknown options named, JSON objects on success and failure under
// --json, the exit codes, "-" for standard streams, -q.
#include "run_tool.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using zqtest::ToolResult;

const fs::path kSamples = fs::path(__FILE__).parent_path().parent_path().parent_path() / "samples";

std::string line(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += a + " ";
    return s;
}

class Conventions : public zqtest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ToolResult r = run({"build", (kSamples / "plant.json").string()});
        ASSERT_EQ(r.code, 0) << r.err;
    }

    // The names of the registered commands, as the usage lists them: the
    // lower-case words that begin each synopsis line.
    std::vector<std::string> commandNames() {
        ToolResult r = run({"--help"});
        EXPECT_EQ(r.code, 0);
        std::vector<std::string> names;
        std::istringstream in(r.out.substr(r.out.find("commands:")));
        std::string text;
        std::getline(in, text);
        while (std::getline(in, text)) {
            std::istringstream words(text);
            std::string name;
            for (std::string w; words >> w && std::islower(static_cast<unsigned char>(w[0])) &&
                                w.find_first_of("[.|=") == std::string::npos;)
                name += (name.empty() ? "" : " ") + w;
            if (!name.empty()) names.push_back(name);
        }
        return names;
    }
};

std::vector<std::string> words(const std::string& name) {
    std::istringstream in(name);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

TEST_F(Conventions, EveryCommandTakesHelpVersionAndNamesAnUnknownOption) {
    const std::string version = run({"--version"}).out;
    ASSERT_EQ(version.rfind("zqektgen ", 0), 0u) << version;
    EXPECT_EQ(
        "zqektgen " +
            nlohmann::json::parse(run({"--json", "--version"}).out)["version"].get<std::string>() +
            "\n",
        version);
    const std::vector<std::string> names = commandNames();
    ASSERT_GE(names.size(), 18u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto with = [&](std::vector<std::string> before, std::vector<std::string> after) {
            for (const std::string& w : words(name)) before.push_back(w);
            before.insert(before.end(), after.begin(), after.end());
            return run(before);
        };
        ToolResult help = with({"help"}, {});
        EXPECT_EQ(help.code, 0);
        EXPECT_EQ(help.out.rfind("usage: zqektgen " + name, 0), 0u) << help.out;
        EXPECT_EQ(with({}, {"--help"}).out, help.out);
        EXPECT_EQ(with({}, {"-h"}).out, help.out);

        ToolResult v = with({}, {"--version"});
        EXPECT_EQ(v.code, 0);
        EXPECT_EQ(v.out, version);

        ToolResult unknown = with({}, {"--no-such-option=1"});
        EXPECT_EQ(unknown.code, 2);
        EXPECT_NE(unknown.err.find("unknown option \"--no-such-option\""), std::string::npos)
            << unknown.err;
        EXPECT_TRUE(unknown.out.empty());

        ToolResult json = with({"--json"}, {"--no-such-option"});
        EXPECT_EQ(json.code, 2);
        nlohmann::json j = nlohmann::json::parse(json.out);
        EXPECT_EQ(j["error"]["exit"], 2);
        EXPECT_NE(j["error"]["message"].get<std::string>().find("--no-such-option"),
                  std::string::npos);
    }
}

TEST_F(Conventions, JsonOnSuccessAndFailureWithTheExitCodes) {
    const std::string sheet = (kSamples / "wiring.csv").string();
    const std::string page = dir + "/p.html";
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"--projects=" + root, "stations"}, 0},
        {{"stations", "extra"}, 2},
        {{"build", (kSamples / "plant.json").string()}, 0},
        {{"build", dir + "/none.json"}, 2},
        {{"instances", "FCS0101"}, 0},
        {{"instances", "FCS9"}, 2},
        {{"show", "FCS0101", "FIC100"}, 0},
        {{"show", "FCS0101", "fic100"}, 2},
        {{"show", "FCS0101"}, 2},
        {{"cnct", "FCS0101", "CNCT", "FIC100", "OUT", "TIC101.SET", "--dry-run"}, 0},
        {{"cnct", "FCS0101", "CNCT", "FIC100", "OUT", "%GS00102", "--dry-run"}, 1},
        {{"cnct", "FCS0101", "CNCT", "FIC100", "OUT", "TIC101.SET", "--dir"}, 2},
        {{"--project=PLANT1", "cnct", "FCS0101", "CNCT", "FIC100", "OUT", "TIC101.SET",
          "--dir=", "--kind-only"},
         0},
        {{"connections", "FCS0101"}, 0},
        {{"connections", "FCS9"}, 2},
        {{"connect", "FCS0101", sheet, "--dry-run"}, 1},  // the sample refuses two rows
        {{"connect", "FCS0101", dir + "/none.csv"}, 2},
        {{"connect", "FCS0101", sheet, "--dry-run", "--report=" + dir + "/r.json"}, 1},
        {{"graph", "FCS0101", "--format=dot"}, 0},
        {{"graph", "FCS0101", "--format", "png"}, 2},
        {{"report", "FCS0101", "--html", page}, 0},
        {{"report", "FCS0101", "--html=" + page}, 0},
        {{"report", "FCS0101"}, 2},
        {{"tuning", "FCS0101", "FIC100", "SV=50.0"}, 0},
        {{"tuning", "FCS0101", "FIC100", "NOSUCH=1"}, 1},
        {{"tuning", "FCS0101", "FIC100", ""}, 2},
        {{"tuning", "FCS0101", "FIC100", "=1"}, 2},
        {{"init", "FCS0101", "FIC100"}, 0},
        {{"init", "FCS0101", "NOSUCH"}, 2},
        {{"pio", "%Z011101", "FCS0101"}, 0},
        {{"pio", "%Z019999", "FCS0101"}, 1},
        {{"pio", "%BL0001", "FCS0101"}, 2},
        {{"label", "%Z011101"}, 0},
        {{"label", "%XX001", "FCS0101"}, 1},
        {{"check-name", "TGN_NAME", "FIC100"}, 0},
        {{"check-name", "TGN_NAME", "FIC 100"}, 1},
        {{"path"}, 0},
        {{"path", "GetFCSRefrencePath", "FCS0101"}, 0},
        {{"path", "GetFCSRefrencePth", "FCS0101"}, 2},
        {{"edi", dir + "/none.txt", "a", "b", "1"}, 2},
        {{"gfnc", "FCS0101", "FIC100.PV"}, 0},
        {{"gfnc", "FCS0101", "NOSUCH.PV"}, 1},
        {{"voxal-type", "FCS0101", "0x1001", "@MODE"}, 0},
        {{"voxal-type", "FCS0101", "x1001", "@MODE"}, 2},
        {{"voxal-func", "FCS0101", "RAMP"}, 0},
        {{"no-such-command"}, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(line(args));
        ToolResult r = run(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        nlohmann::json j;
        ASSERT_NO_THROW(j = nlohmann::json::parse(r.out)) << r.out;
        ASSERT_TRUE(j.is_object());
        // A negative answer is the command's answer object; usage and input
        // errors are the error object, told on standard error as well.
        if (c.code < 2) {
            EXPECT_FALSE(j.contains("error"));
        } else {
            EXPECT_EQ(j["error"]["exit"], c.code);
            EXPECT_FALSE(r.err.empty());
        }
    }
}

TEST_F(Conventions, NumbersAreNumbersAndMessagesNameTheFix) {
    ToolResult r = run({"--json", "tuning", "FCS0101", "FIC100", "SV=50.0,MV=12.5"});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["entries"][0]["value"], 50.0);
    EXPECT_EQ(j["entries"][1]["value"], 12.5);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"cnt"}, "unknown command \"cnt\"; did you mean \"cnct\"?"},
        {{"help", "sho"}, "did you mean \"show\"?"},
        {{"instances", "fcs0101"},
         "no station \"fcs0101\" in project \"PLANT1\"; did you mean \"FCS0101\"?"},
        {{"show", "FCS0101", "fic100"},
         "no instance \"fic100\" in station \"FCS0101\"; did you mean \"FIC100\"?"},
        {{"cnct", "FCS0101", "CNCT", "fic100", "OUT", "TIC101.SET"}, "did you mean \"FIC100\"?"},
        {{"instances", "FCS0101", "--jsn"}, "unknown option \"--jsn\"; did you mean \"--json\"?"},
        {{"instances", "FCS0101", "FCS0102"}, "unexpected argument \"FCS0102\""},
        {{"show", "FCS0101"}, "missing INSTANCE"},
        {{"cnct", "FCS0101", "CNCT", "FIC100", "OUT", "X", "--dry-run=yes"},
         "--dry-run takes no value"},
        {{"cnct", "FCS0101", "CNCT", "FIC100", "OUT", "X", "--dir", "--kind-only"},
         "--dir needs a value (\"--kind-only\" is an option)"},
        {{"pio", "%BL0001", "FCS0101"}, "is no process I/O label"},
        {{"label", "%XX001", "FCS0101"},
         "its prefix \"%XX\" names no instance of station \"FCS0101\""},
        {{"tuning", "FCS0101", "FIC100", ""}, "the pair list is empty"},
        {{"--project", "PLANT2", "stations"}, "no project \"PLANT2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(line(c.args));
        ToolResult e = run(c.args);
        EXPECT_NE(e.code, 0);
        EXPECT_NE(e.err.find(c.message), std::string::npos) << e.err;
    }
}

TEST_F(Conventions, DashIsStandardInputOrOutput) {
    const std::string sheet = (kSamples / "wiring.csv").string();
    ToolResult fromFile = run({"connect", "FCS0101", sheet, "--dry-run"});
    ToolResult fromInput = run({"connect", "FCS0101", "-", "--dry-run"}, sheet);
    EXPECT_EQ(fromInput.code, fromFile.code);
    EXPECT_EQ(fromInput.out, fromFile.out);

    ToolResult report = run({"connect", "FCS0101", sheet, "--dry-run", "--report", "-"});
    EXPECT_EQ(nlohmann::json::parse(report.out)["rows"].size(), 11u);

    ToolResult page = run({"report", "FCS0101", "--html", "-"});
    ASSERT_EQ(page.code, 0) << page.err;
    EXPECT_EQ(page.out.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_FALSE(fs::exists(root + "/-"));
    EXPECT_FALSE(fs::exists("-"));

    ToolResult build =
        run({"--projects", dir + "/other", "build", "-"}, (kSamples / "plant.json").string());
    EXPECT_EQ(build.code, 0) << build.err;
}

TEST_F(Conventions, QuietLeavesTheExitCodeToAnswer) {
    ToolResult valid = run({"-q", "check-name", "TGN_NAME", "FIC100"});
    ToolResult invalid = run({"--quiet", "check-name", "TGN_NAME", "FIC 100"});
    EXPECT_EQ(valid.code, 0);
    EXPECT_EQ(invalid.code, 1);
    EXPECT_EQ(valid.out + invalid.out, "");
    ToolResult fault = run({"-q", "instances", "FCS9"});
    EXPECT_EQ(fault.code, 2);
    EXPECT_NE(fault.err.find("no station"), std::string::npos);  // errors are still told
}

}  // namespace

namespace {

// A damaged file is told apart from a name that does not exist, in plain
// words with the library's code after; the store's damage is never taken
// for a lookup that finds nothing.
TEST_F(Conventions, DamagedFilesAreToldApartFromMissingNames) {
    const std::string stations = root + "/PLANT1/FCS/";
    zqtest::writeFile(stations + "FCS0101/instance.zqsi", "no image");
    zqtest::writeFile(stations + "FCS0102/reference.db", std::string(4096, 'x'));
    const std::string damagedImage = "the instance file of station \"FCS0101\" cannot be read";
    const std::string damagedStore =
        "the reference store of station \"FCS0102\" cannot be used: the store file is damaged or "
        "no database "
        "(code 0x20000403)";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"instances", "FCS0101"}, damagedImage},
        {{"show", "FCS0101", "FIC100"}, damagedImage},
        {{"tuning", "FCS0101", "FIC100", "SV=1"}, damagedImage},
        {{"instances", "FCS0103"}, "no station \"FCS0103\" in project \"PLANT1\"; did you mean"},
        {{"connections", "FCS0102"}, damagedStore},
        {{"gfnc", "FCS0102", "PIC200.PV"}, damagedStore},
        {{"pio", "%Z011101", "FCS0102"}, damagedStore},
        {{"connect", "FCS0102", (kSamples / "wiring-fcs0102.csv").string(), "--dry-run"},
         damagedStore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(line(c.args));
        ToolResult r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
