// The sequence-language commands on the sample project: the general-function
// check, the VOXAL type of an item reference and a user-defined function.
#include "run_tool.h"

#include <nlohmann/json.hpp>

namespace {

// Runs the sequence-language commands against a freshly built sample plant and checks their exit
// codes and result numbers. SetUp builds the project, then most tests go through json(), which
// adds --json, checks the exit code and returns the parsed answer. The usage test and one check of
// the plain text call run() directly.
class SeqCommands : public zqtest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        const std::filesystem::path sample =
            std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
            "samples/plant.json";
        zqtest::ToolResult r = run({"build", sample.string()});
        ASSERT_EQ(r.code, 0) << r.err;
    }

    nlohmann::json json(const std::vector<std::string>& args, int code) {
        std::vector<std::string> all = args;
        all.push_back("--json");
        zqtest::ToolResult r = run(all);
        // A wrong exit code is recorded but does not stop the test, so the answer is still
        // compared.
        EXPECT_EQ(r.code, code) << r.out << r.err;
        // Empty output becomes a JSON null, whose fields compare unequal to the expected numbers,
        // where parsing it would throw.
        return r.out.empty() ? nlohmann::json() : nlohmann::json::parse(r.out);
    }
};

TEST_F(SeqCommands, Gfnc) {
    struct Case {
        std::vector<std::string> args;
        // type is compared only when result is 0; the -1 in the other cases is a filler, and there
        // the answer must hold null.
        int code, result, type;
    } cases[] = {
        {{"gfnc", "FCS0101", "FIC100.PV"}, 0, 0, 29},
        {{"gfnc", "FCS0101", "%Z011101"}, 0, 0, 29},
        {{"gfnc", "FCS0101", "FIC100"}, 1, 3, -1},
        {{"gfnc", "FCS0101", "FIC100.PV.X.Y.Z"}, 1, 1, -1},
        {{"gfnc", "FCS0101", "NOSUCH.PV"}, 1, 2, -1},
        {{"gfnc", "FCS0101", "FIC100.MODE.X", "--use-check"}, 1, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[2]);
        nlohmann::json j = json(c.args, c.code);
        EXPECT_EQ(j["result"], c.result);
        if (c.result == 0)
            EXPECT_EQ(j["type"], c.type);
        else
            EXPECT_TRUE(j["type"].is_null());
    }
    // The same query without --json, to cover the text form.
    zqtest::ToolResult r = run({"gfnc", "FCS0101", "FIC100.PV"});
    EXPECT_NE(r.out.find("data type  29"), std::string::npos) << r.out;
}

TEST_F(SeqCommands, VoxalType) {
    // 0x1001 and the 4097 below are the same number, so both ways of writing it must be accepted
    // and lead to the same instance.
    nlohmann::json j = json({"voxal-type", "FCS0101", "0x1001", "@MODE"}, 0);
    EXPECT_EQ(j["instance"], "FIC100");
    EXPECT_EQ(j["type"], 24);
    EXPECT_EQ(j["chkFlag"], 0);
    j = json({"voxal-type", "FCS0101", "4097", "NOPE"}, 1);
    EXPECT_EQ(j["result"], 2);
}

TEST_F(SeqCommands, VoxalFunc) {
    nlohmann::json j = json({"voxal-func", "FCS0101", "RAMP"}, 0);
    // Fatal, so that the third argument is read only when it exists.
    ASSERT_EQ(j["arguments"].size(), 3u);
    EXPECT_EQ(j["arguments"][2], "0c 00 03 00 00 00 00 00");
    j = json({"voxal-func", "FCS0101", "NOSUCH"}, 1);
    EXPECT_EQ(j["result"], 1);
}

TEST_F(SeqCommands, Usage) {
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"gfnc", "FCS0101"}, 2},
        {{"gfnc", "NOFCS", "FIC100.PV"}, 2},
        {{"voxal-type", "FCS0101", "x1001", "PV"}, 2},
        {{"voxal-type", "FCS0101", "99999999999", "PV"}, 2},
        {{"voxal-func", "FCS0101"}, 2},
        {{"gfnc", "--help"}, 0},
        {{"voxal-type", "--help"}, 0},
        {{"voxal-func", "--help"}, 0},
    };
    for (const Case& c : cases) {
        zqtest::ToolResult r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << " " << r.err;
    }
}

}  // namespace
