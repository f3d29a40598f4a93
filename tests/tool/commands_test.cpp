// The program's usage, help and exit codes, and the stations and instances
// commands on a small project.
#include "run_tool.h"

#include <nlohmann/json.hpp>

namespace {

using zqtest::ToolTest;

// Builds a project of two stations and runs the program's commands on it, checking exit codes
// first and then what the listings contain. The description is uneven on purpose: B stands before
// A although its number is higher, A is blank-filled, and S2 has no instances at all. The listing
// tests rely on exactly these differences, so a change to the text can empty them of meaning.
class Commands : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        std::string text = R"({"project": "P", "stations": [
            {"name": "S1", "config": {"stationNo": 5, "domainNo": 2},
             "instances": [{"name": "B", "number": "0x1002", "drpNo": 7,
                            "dataItems": [{"name": "PV"}, {"name": "MODE"}], "terminals": [{"name": "IN"}]},
                           {"name": "A", "number": "0x1001", "blankFill": true}]},
            {"name": "S2"}]})";
        zqtest::ToolResult r = run({"build", writeDescription("p.json", text)});
        ASSERT_EQ(r.code, 0) << r.err;
    }
};

TEST_F(Commands, ExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{}, 2},
        {{"--help"}, 0},
        {{"no-such-command"}, 2},
        {{"build"}, 2},
        {{"build", "a.json", "b.json"}, 2},
        {{"build", "/no/such/file.json"}, 2},
        {{"build", "--help"}, 0},
        {{"stations"}, 0},
        {{"stations", "extra"}, 2},
        {{"stations", "--help"}, 0},
        {{"instances"}, 2},
        {{"instances", "S1"}, 0},
        {{"instances", "S1", "S2"}, 2},
        {{"instances", "NOSUCH"}, 2},
        {{"instances", "../S1"}, 2},
        {{"--project", "Q", "instances", "S1"}, 2},
        {{"instances", "--help"}, 0},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        zqtest::ToolResult r = run(c.args);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        if (c.code != 0) {
            EXPECT_FALSE(r.err.empty());
        }
    }
}

TEST_F(Commands, InstancesListsInNumberOrder) {
    zqtest::ToolResult r = run({"--json", "instances", "S1"});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["instances"].size(), 2u);
    EXPECT_EQ(j["instances"][0]["name"], "A");  // blank-filled, shown without the blanks
    EXPECT_EQ(j["instances"][1]["name"], "B");
    EXPECT_EQ(j["instances"][1]["number"], 0x1002);
    EXPECT_EQ(j["instances"][1]["drpNo"], 7);
    EXPECT_EQ(j["instances"][1]["dataItems"], 2);
    EXPECT_EQ(j["instances"][1]["terminals"], 1);

    r = run({"instances", "S1"});
    ASSERT_EQ(r.code, 0);
    EXPECT_LT(r.out.find("0x1001"), r.out.find("0x1002"));
}

TEST_F(Commands, StationsListsEveryStation) {
    // Here --json follows the command, while the instances test puts it in front; both places are
    // accepted.
    zqtest::ToolResult r = run({"stations", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["stations"].size(), 2u);
    EXPECT_EQ(j["stations"][0]["name"], "S1");
    EXPECT_EQ(j["stations"][0]["stationNo"], 5);
    EXPECT_EQ(j["stations"][0]["domainNo"], 2);
    EXPECT_EQ(j["stations"][0]["instances"], 2);
    // S2 is described without an instance list and is still listed, with a count of 0.
    EXPECT_EQ(j["stations"][1]["instances"], 0);
}

// A station whose configuration is empty, cut short or gone lists without
// numbers, says why, and fails the listing.
TEST_F(Commands, StationsSaysWhenAConfigurationIsDamaged) {
    const std::string conf = root + "/P/FCS/S1/stnconf.bin";
    const std::string whole = zqtest::readFile(conf);
    ASSERT_FALSE(whole.empty());
    struct Case {
        const char* what;
        bool present;
        std::string text, fault;
    } cases[] = {
        {"empty", true, "", "is damaged"},
        {"cut short", true, whole.substr(0, whole.size() / 2), "is damaged"},
        {"missing", false, "", "no station configuration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(conf);
        if (c.present) zqtest::writeFile(conf, c.text);
        zqtest::ToolResult r = run({"stations"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("station \"S1\": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
        r = run({"--json", "stations"});
        EXPECT_EQ(r.code, 1);
        const nlohmann::json s1 = nlohmann::json::parse(r.out)["stations"][0];
        EXPECT_FALSE(s1.contains("stationNo"));
        EXPECT_NE(s1["configFault"].get<std::string>().find(c.fault), std::string::npos);
    }
}

}  // namespace
